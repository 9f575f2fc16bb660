// The page in Debian's chromium, headless, driven by its accessible names as a user would drive it,
// and every plan it shows judged by the tests' own checker; its downloads read back by the command.
import {test, before, after} from "node:test";
import assert from "node:assert/strict";
import {execFileSync, spawnSync} from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import {fileURLToPath} from "node:url";
import {chromium} from "playwright-core";
import {Serve} from "./serve.mjs";
import {CheckPlan, RoundsOfText} from "./checker.mjs";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const site = process.env.PAGE_SITE || path.join(root, "build-web/site");
const command = process.env.SCHOOLGIRLS_CLI || path.join(root, "build/cli/schoolgirls");
const browserPath = process.env.CHROMIUM || execFileSync("sh", ["-c", "command -v chromium"]).toString().trim();
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "page-test-"));

let server, browser, origin;

before(async () => {
  server = await Serve(site);
  origin = `http://127.0.0.1:${server.address().port}`;
  browser = await chromium.launch({
    executablePath: browserPath,
    args: ["--disable-gpu", "--no-first-run", "--disable-background-networking", "--disable-component-update",
           "--disable-sync", "--disable-quic"],
  });
});

after(async () => {
  await browser?.close();
  server?.close();
  fs.rmSync(scratch, {recursive: true, force: true});
});

// A fresh page, its requests noted: none may go anywhere but the page's own server.
async function OpenPage() {
  const context = await browser.newContext({acceptDownloads: true});
  const page = await context.newPage();
  page.elsewhere = [];
  page.on("request", (request) => {
    if (!request.url().startsWith(origin) && !request.url().startsWith("data:") &&
        !request.url().startsWith("blob:")) page.elsewhere.push(request.url());
  });
  page.errors = [];
  page.on("pageerror", (error) => page.errors.push(error.message));
  await page.goto(origin + "/");
  return page;
}

async function Fill(page, fields) {
  for (const [label, value] of Object.entries(fields)) {
    const field = page.getByLabel(label, {exact: true});
    if (typeof value === "boolean") await field.setChecked(value);
    else await field.fill(String(value));
  }
}

async function MakePlan(page, timeout = 30000) {
  await page.getByRole("button", {name: "Make plan"}).click();
  await page.getByRole("button", {name: "Make plan"}).waitFor({timeout});
}

// The plan table as shown: each row its "Round n" header and its groups' names.
async function ShownRounds(page) {
  const rows = page.getByRole("table", {name: "Plan"}).locator("tbody tr");
  const shown = [];
  for (const row of await rows.all()) {
    const heading = await row.locator("th").innerText();
    const groups = await row.locator("td").allInnerTexts();
    shown.push({heading, groups: groups.map((cell) => cell.split(", "))});
  }
  return shown;
}

async function Findings(page) {
  return (await page.getByRole("region", {name: "Findings"}).locator("li").allInnerTexts());
}

async function Download(page, button) {
  const [download] = await Promise.all([
    page.waitForEvent("download"),
    page.getByRole("button", {name: button}).click(),
  ]);
  const file = path.join(scratch, download.suggestedFilename());
  await download.saveAs(file);
  return file;
}

function Check(file, ...options) {
  return spawnSync(command, ["plan", "--check", file, ...options], {encoding: "utf8"});
}

const Class = ["Ann", "Ben", "Cal", "Dee", "Eve", "Fay", "Gus", "Hal", "Ida", "Jon", "Kim", "Lee"];

test("a plan without rules: the most rounds, shown a row a round, found again by the checker", async () => {
  const page = await OpenPage();
  await Fill(page, {"People": "15", "Group size": 3, "Seconds": 5});
  // Keyboard alone: from the seconds to the button, and Enter.
  await page.getByLabel("Seconds", {exact: true}).press("Enter");
  await page.getByRole("button", {name: "Make plan"}).waitFor();
  const shown = await ShownRounds(page);
  assert.equal(shown.length, 7);
  shown.forEach((round, r) => assert.equal(round.heading, `Round ${r + 1}`));
  const names = [..."ABCDEFGHIJKLMNO"];
  const judged = CheckPlan(shown.map((round) => round.groups), {names, size: 3});
  assert.deepEqual(judged.faults, []);
  assert.equal(judged.repeats, 0);
  const findings = await Findings(page);
  assert.ok(findings.includes("Repeated meetings: 0"), findings.join("\n"));
  assert.ok(findings.some((line) => line.startsWith("Rounds: the most that can be had (proven)")));
  const byPerson = page.getByRole("region", {name: "By person"});
  assert.equal(await byPerson.locator("tbody tr").count(), 15);
  // On paper: the rounds as boxes of names, each round whole, and none of the fields.
  await page.evaluate(() => window.dispatchEvent(new Event("beforeprint")));
  await page.emulateMedia({media: "print"});
  assert.equal(await page.locator("#print-view .print-round").count(), 7);
  assert.deepEqual(await page.locator("#print-view .print-round").first().locator(".print-box li").allInnerTexts(),
                   shown[0].groups.flat());
  assert.equal(await page.getByLabel("People", {exact: true}).isVisible(), false);
  await page.emulateMedia({media: "screen"});
  assert.deepEqual(page.elsewhere, []);
  assert.deepEqual(page.errors, []);
});

test("plans under rules keep them, and their downloads read back by the command's check", async () => {
  const page = await OpenPage();
  await Fill(page, {
    "People": Class.join("\n"), "Group size": 3, "Rounds": 4, "Seconds": 5,
    "Kept apart": "Ann, Ben\nCal, Dee, Eve", "Absent": "2: Fay\n3: Gus, Hal, Ida",
  });
  await MakePlan(page);
  const shown = await ShownRounds(page);
  assert.equal(shown.length, 4);
  const asked = {
    names: Class, size: 3, absent: {2: ["Fay"], 3: ["Gus", "Hal", "Ida"]},
    apart: [["Ann", "Ben"], ["Cal", "Dee", "Eve"]],
  };
  const judged = CheckPlan(shown.map((round) => round.groups), asked);
  assert.deepEqual(judged.faults, []);
  const findings = await Findings(page);
  assert.ok(findings.includes(`Repeated meetings: ${judged.repeats}`), findings.join("\n"));
  assert.ok(findings.some((line) => line.startsWith("Rules:") && !line.includes("BROKEN")), findings.join("\n"));

  for (const button of ["Save text", "Save CSV", "Save JSON"]) {
    const file = await Download(page, button);
    const checked = Check(file, "--size", "3");
    assert.ok(checked.status === 0 || checked.status === 1, `${button}: ${checked.stdout}${checked.stderr}`);
    assert.match(checked.stdout, new RegExp(`${judged.repeats} repeated meeting`), `${button}: ${checked.stdout}`);
  }
  const text = fs.readFileSync(path.join(scratch, "plan.txt"), "utf8");
  assert.deepEqual(RoundsOfText(text), shown.map((round) => round.groups));
  // The picture names everyone present in each round.
  const svg = fs.readFileSync(await Download(page, "Save SVG"), "utf8");
  assert.match(svg, /^<svg /);
  for (const name of Class) assert.ok(svg.includes(name), name);
  assert.deepEqual(page.errors, []);
});

test("at tables nobody returns to a table, and the rounds go on from an earlier plan", async () => {
  const page = await OpenPage();
  await Fill(page, {"People": Class.join("\n"), "Group size": 3, "Rounds": 2, "Seconds": 3});
  await MakePlan(page);
  const earlier = await Download(page, "Save text");
  await Fill(page, {"Rounds": 3, "Tables": true});
  await page.getByLabel("Earlier rounds", {exact: true}).setInputFiles(earlier);
  await MakePlan(page);
  const shown = await ShownRounds(page);
  assert.deepEqual(shown.map((round) => round.heading), ["Round 3", "Round 4", "Round 5"]);
  const judged = CheckPlan(shown.map((round) => round.groups), {names: Class, size: 3, firstRound: 3});
  assert.deepEqual(judged.faults, []);
  const tables = new Map();
  for (const round of shown) {
    round.groups.forEach((group, table) => {
      for (const name of group) {
        assert.ok(!(tables.get(name) || new Set()).has(table), `${name} again at table ${table + 1}`);
        tables.set(name, (tables.get(name) || new Set()).add(table));
      }
    });
  }
  const file = await Download(page, "Save text");
  const checked = Check(file, "--size", "3", "--tables", "--after", earlier);
  assert.ok(checked.status === 0 || checked.status === 1, checked.stdout + checked.stderr);
});

test("a refused request says its field and line, and makes no plan", async () => {
  const page = await OpenPage();
  await Fill(page, {"People": Class.join("\n"), "Group size": 3, "Kept apart": "Ann, Ben\nAnn, Zed"});
  await page.getByRole("button", {name: "Make plan"}).click();
  const alert = page.getByRole("alert");
  await alert.filter({hasText: "Kept apart"}).waitFor();
  assert.equal(await alert.innerText(), "Kept apart, line 2: 'Zed' is not among the people");
  assert.equal(await page.getByRole("table", {name: "Plan"}).locator("tbody tr").count(), 0);
  assert.equal(await page.evaluate(() => document.activeElement.id), "apart");
  assert.equal(await page.getByRole("button", {name: "Save text"}).isDisabled(), true);

  await Fill(page, {"Kept apart": "", "People": "Ann\nBen\nAnn"});
  await page.getByRole("button", {name: "Make plan"}).click();
  await alert.filter({hasText: "People"}).waitFor();
  assert.match(await alert.innerText(), /^People, line 3: /);

  // The numbers are held to the command's ranges, not mended without a word.
  const numbers = [
    [{"Group size": "3.7"}, "Group size needs a whole number from 2 to 1,000", "size"],
    [{"Group size": "1"}, "Group size needs a whole number from 2 to 1,000", "size"],
    [{"Rounds": "1001"}, "Rounds needs a whole number from 1 to 1,000, or none for as many as possible", "rounds"],
    [{"Rounds": "-3"}, "Rounds needs a whole number from 1 to 1,000, or none for as many as possible", "rounds"],
    [{"Seconds": "0"}, "Seconds needs a number above 0 and at most 1,000,000", "seconds"],
    [{"People": "99999999999999999999"}, "People: a plan takes at most 1000 people", "people"],
  ];
  for (const [fields, message, field] of numbers) {
    await Fill(page, {"People": Class.join("\n"), "Group size": 3, "Rounds": "", "Seconds": 1, ...fields});
    await page.getByRole("button", {name: "Make plan"}).click();
    await page.waitForFunction((text) => document.getElementById("messages").textContent === text, message);
    assert.equal(await page.evaluate(() => document.activeElement.id), field);
    assert.equal(await page.getByRole("table", {name: "Plan"}).locator("tbody tr").count(), 0);
  }
});

test("Stop keeps a valid plan while the page answers", async () => {
  const page = await OpenPage();
  await Fill(page, {"People": "60", "Group size": 6, "Seconds": 60});
  await page.getByRole("button", {name: "Make plan"}).click();
  const stop = page.getByRole("button", {name: "Stop"});
  await stop.waitFor();
  await page.waitForTimeout(2500);
  // The page answers while the workers plan: a field takes what is typed at once.
  const started = Date.now();
  await page.getByLabel("Kept together", {exact: true}).fill("typed while planning");
  assert.equal(await page.getByLabel("Kept together", {exact: true}).inputValue(), "typed while planning");
  assert.ok(Date.now() - started < 2000);
  await page.getByLabel("Kept together", {exact: true}).fill("");
  await stop.click();
  await page.getByRole("button", {name: "Make plan"}).waitFor({timeout: 20000});
  const shown = await ShownRounds(page);
  const names = Array.from({length: 60}, (_, p) => String(p + 1));
  const judged = CheckPlan(shown.map((round) => round.groups), {names: await ShownNames(page, names), size: 6});
  assert.deepEqual(judged.faults, []);
  assert.equal(judged.repeats, 0);
  assert.ok(shown.length >= 1);
  assert.match(await page.getByRole("status").first().innerText(), /stopped before its time/);

  // A stop at once, with runs still starting, and its double click: the runs end, and none begins again.
  await page.getByText("Runs and seed").click();
  await Fill(page, {"Runs side by side": 8, "Seconds": 60});
  await page.getByRole("button", {name: "Make plan"}).click();
  const asked = Date.now();
  await page.getByRole("button", {name: "Stop"}).dblclick();
  await page.getByRole("button", {name: "Make plan"}).waitFor({timeout: 20000});
  assert.ok(Date.now() - asked < 20000);
  await page.waitForTimeout(500);
  assert.equal(await page.getByRole("button", {name: "Make plan"}).count(), 1);
  assert.match(await page.getByRole("status").first().innerText(), /stopped before its time/);
});

test("a saved plan of megabytes opens, and the planner plans on after it", async () => {
  const page = await OpenPage();
  const saved = path.join(scratch, "large.csv");
  fs.writeFileSync(saved, execFileSync(command, ["plan", "--people", "1000", "--size", "2", "--rounds", "300",
                                                 "--format", "csv", "--jobs", "1"], {encoding: "utf8",
                                                 maxBuffer: 1 << 28}));
  assert.ok(fs.statSync(saved).size > 2e6);
  const [chooser] = await Promise.all([
    page.waitForEvent("filechooser"),
    page.getByRole("button", {name: "Open plan"}).click(),
  ]);
  await chooser.setFiles(saved);
  await page.getByRole("heading", {name: "large.csv"}).waitFor({timeout: 30000});
  const shown = await ShownRounds(page);
  assert.ok(shown.length >= 1 && shown.length <= 300);
  assert.equal(shown[0].groups.length, 500);
  assert.match(await page.locator("#plan-note").innerText(), /of 300 rounds are shown here/);
  await Fill(page, {"People": "15", "Group size": 3, "Rounds": "", "Seconds": 2});
  await MakePlan(page);
  assert.equal((await ShownRounds(page)).length, 7);
  assert.deepEqual(page.errors, []);
});

test("once loaded, the page plans offline, with more runs than it began with", async () => {
  const page = await OpenPage();
  await page.getByLabel("People", {exact: true}).waitFor();
  await page.waitForFunction(() => performance.getEntriesByType("resource").some((e) => e.name.endsWith(".wasm")));
  await page.context().setOffline(true);
  await page.getByText("Runs and seed").click();
  await Fill(page, {"People": "16", "Group size": 4, "Seconds": 2, "Runs side by side": 6});
  await MakePlan(page);
  const shown = await ShownRounds(page);
  assert.equal(shown.length, 5);
  const judged = CheckPlan(shown.map((round) => round.groups), {names: await ShownNames(page, []), size: 4});
  assert.deepEqual(judged.faults, []);
  assert.equal(judged.repeats, 0);
  assert.deepEqual(page.errors, []);
});

// The people of a numbered plan as the page names them: the first round's names.
async function ShownNames(page, fallback) {
  const [first] = await ShownRounds(page);
  return first ? first.groups.flat() : fallback;
}

test("with one run and the same seed the page's plan is the command's", async () => {
  const page = await OpenPage();
  await page.getByText("Runs and seed").click();
  await Fill(page, {
    "People": Class.join("\n"), "Group size": 3, "Rounds": 4, "Seconds": 5, "Runs side by side": 1, "Seed": 7,
    "Kept apart": "Ann, Ben\nCal, Dee, Eve",
  });
  await MakePlan(page);
  const fromPage = fs.readFileSync(await Download(page, "Save text"), "utf8");
  const names = path.join(scratch, "class.txt"), apart = path.join(scratch, "apart.txt");
  fs.writeFileSync(names, Class.join("\n") + "\n");
  fs.writeFileSync(apart, "Ann, Ben\nCal, Dee, Eve\n");
  const fromCommand = execFileSync(command, ["plan", "--names", names, "--size", "3", "--rounds", "4", "--apart",
                                             apart, "--jobs", "1", "--seed", "7", "--seconds", "5", "--by-person"],
                                   {encoding: "utf8"});
  assert.equal(fromPage, fromCommand);
});

test("a saved plan opens as the command's check reads it, and the fields are remembered", async () => {
  const page = await OpenPage();
  const saved = path.join(scratch, "opened.txt");
  fs.writeFileSync(saved, execFileSync(command, ["plan", "--people", "12", "--size", "3", "--rounds", "6",
                                                 "--seconds", "1", "--jobs", "1"], {encoding: "utf8"}));
  const [chooser] = await Promise.all([
    page.waitForEvent("filechooser"),
    page.getByRole("button", {name: "Open plan"}).click(),
  ]);
  await chooser.setFiles(saved);
  await page.getByRole("heading", {name: "opened.txt"}).waitFor();
  const shown = await ShownRounds(page);
  assert.equal(shown.length, 6);
  const findings = await Findings(page);
  const checked = spawnSync(command, ["plan", "--check", "opened.txt"], {cwd: scratch, encoding: "utf8"});
  const summary = checked.stdout.trim().split("\n").pop();
  assert.equal(findings[findings.length - 1], summary);

  await Fill(page, {"People": "Ann\nBen\nCal\nDee", "Group size": 2, "Rounds": 3, "Seconds": 1});
  await MakePlan(page);
  await page.reload();
  assert.equal(await page.getByLabel("People", {exact: true}).inputValue(), "Ann\nBen\nCal\nDee");
  assert.equal(await page.getByLabel("Rounds", {exact: true}).inputValue(), "3");
});
