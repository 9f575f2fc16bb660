// The page: it collects a request from its fields, has the workers plan it side by side, each
// with a seed of its own, keeps the best plan, and shows it, saves it and prints it. The fields are
// remembered in this browser; nothing is sent anywhere.
"use strict";

const $ = (id) => document.getElementById(id);
const StoreKey = "group-planner.fields";
const MostWorkers = 8;

// ---- the fields ----

const TextFields = ["people", "apart", "together", "absent", "balance"];
const NumberFields = ["size", "rounds", "seconds", "workers", "seed"];
const Switches = ["smaller", "tables"];
// The field each refusal names, by the label the messages use.
const FieldOfLabel = {
  "People": "people", "Group size": "size", "Kept apart": "apart", "Kept together": "together",
  "Absent": "absent", "Balance": "balance", "Earlier rounds": "earlier",
};

let earlier = null;  // {name, text} of the earlier rounds' plan, or null

function Fields() {
  const number = (id, fallback) => {
    const value = Number($(id).value);
    return $(id).value.trim() === "" || !Number.isFinite(value) ? fallback : value;
  };
  const fields = {
    people: $("people").value,
    size: Math.trunc(number("size", 0)),
    rounds: Math.trunc(number("rounds", 0)),
    seconds: number("seconds", 10),
    seed: Math.max(1, Math.trunc(number("seed", 1))),
    smaller: $("smaller").checked,
    tables: $("tables").checked,
    earlier,
  };
  for (const id of ["apart", "together", "absent", "balance"]) fields[id] = $(id).value;
  return fields;
}

function WorkersAsked() {
  const asked = Math.trunc(Number($("workers").value));
  return Math.min(MostWorkers, Math.max(1, Number.isFinite(asked) ? asked : 1));
}

function Remember() {
  const kept = {};
  for (const id of [...TextFields, ...NumberFields]) kept[id] = $(id).value;
  for (const id of Switches) kept[id] = $(id).checked;
  kept.earlier = earlier;
  try {
    localStorage.setItem(StoreKey, JSON.stringify(kept));
  } catch (error) {
    // A full or forbidden store only means that the fields are not remembered.
  }
}

function Recall() {
  let kept = null;
  try {
    kept = JSON.parse(localStorage.getItem(StoreKey) || "null");
  } catch (error) {
    kept = null;
  }
  if (!kept || typeof kept !== "object") {
    $("workers").value = String(Math.min(4, Math.max(1, navigator.hardwareConcurrency || 2)));
    ShowEarlier();
    return;
  }
  for (const id of [...TextFields, ...NumberFields]) if (typeof kept[id] === "string") $(id).value = kept[id];
  for (const id of Switches) $(id).checked = kept[id] === true;
  if (kept.earlier && typeof kept.earlier.name === "string" && typeof kept.earlier.text === "string") {
    earlier = kept.earlier;
  }
  ShowEarlier();
}

function ShowEarlier() {
  $("earlier-hint").textContent = earlier
    ? `Earlier rounds: ${earlier.name}. Its meetings count as met, and the new rounds follow on.`
    : "A plan saved before: its meetings count as met, and the new rounds follow on.";
  $("clear-earlier").disabled = !earlier;
}

// ---- the workers ----

class Worker_ {
  constructor(code, wasm) {
    this.worker = new Worker(code);
    this.waiting = new Map();  // id -> resolve
    this.onProgress = null;
    this.ready = new Promise((resolve) => { this.resolveReady = resolve; });
    this.worker.onmessage = (event) => this.Take(event.data);
    this.worker.postMessage({kind: "init", wasm});
  }

  Take(message) {
    if (message.kind === "ready") return this.resolveReady();
    if (message.kind === "progress") return this.onProgress && this.onProgress(message);
    const resolve = this.waiting.get(message.id);
    if (!resolve) return;
    this.waiting.delete(message.id);
    resolve(message);
  }

  async Ask(message) {
    await this.ready;
    return new Promise((resolve) => {
      this.waiting.set(message.id, resolve);
      this.worker.postMessage(message);
    });
  }

  Stop() { this.worker.postMessage({kind: "stop"}); }
}

const pool = [];
let loaded = null;  // the planner's code and its WebAssembly, fetched once: later workers need no network
let nextId = 1;

async function Load() {
  const fetched = await Promise.all(["planner.js", "worker.js", "planner.wasm"].map(async (file) => {
    const response = await fetch(file);
    if (!response.ok) throw new Error(`${file} could not be loaded`);
    return file.endsWith(".wasm") ? response.arrayBuffer() : response.text();
  }));
  const [planner, worker, wasm] = fetched;
  return {code: URL.createObjectURL(new Blob([planner, "\n", worker], {type: "text/javascript"})), wasm};
}

async function Workers(count) {
  if (!loaded) loaded = Load();
  let code, wasm;
  try {
    ({code, wasm} = await loaded);
  } catch (error) {
    loaded = null;  // a later request tries again
    throw error;
  }
  while (pool.length < count) pool.push(new Worker_(code, wasm.slice(0)));
  return pool.slice(0, count);
}

// ---- planning ----

let run = null;    // {workers, answers, started, best progress} while planning
let shown = null;  // {worker} of the plan shown, for its forms

// Of two plans of one request, the better: one that keeps every hard rule; then, without rounds
// asked, more rounds; then fewer repeats; then fewer seats out of turn. The first on a tie.
function Better(a, b) {
  if (!b) return true;
  if (!!a.notKept !== !!b.notKept) return !a.notKept;
  if (a.rounds !== b.rounds) return a.rounds > b.rounds;
  if (a.repeats !== b.repeats) return a.repeats < b.repeats;
  return a.outOfTurn < b.outOfTurn;
}

function Say(text) {
  $("messages").textContent = text;
}

function ProgressWords(progress, seconds) {
  const elapsed = `${Math.floor(seconds)} s`;
  if (!progress) return `Planning… ${elapsed}`;
  const rounds = progress.rounds === 1 ? "1 round" : `${progress.rounds} rounds`;
  const clear = progress.roundsClear >= 0 ? `${progress.roundsClear} of ${rounds} with nobody meeting twice, ` : "";
  return `Planning… ${clear}repeats left ${progress.repeats}, ${elapsed}`;
}

function ShowProgress() {
  if (!run) return;
  $("progress").textContent = ProgressWords(run.progress, (performance.now() - run.started) / 1000);
}

function Planning(on) {
  const make = $("make");
  make.textContent = on ? "Stop" : "Make plan";
  make.disabled = false;
  for (const id of ["save-text", "save-csv", "save-json", "save-svg", "print"]) $(id).disabled = on || !shown;
  $("open").disabled = on;
}

async function MakePlan() {
  const fields = Fields();
  Remember();
  Say("");
  const count = WorkersAsked();
  let workers;
  try {
    workers = await Workers(count);
  } catch (error) {
    Say(`The planner could not be loaded: ${error.message}`);
    return;
  }
  run = {workers, started: performance.now(), progress: null, ticker: setInterval(ShowProgress, 250)};
  Planning(true);
  ShowProgress();
  const asks = workers.map((worker, k) => {
    worker.onProgress = (progress) => {
      // The best figures among the runs: the most rounds clear, then the fewest repeats.
      const best = run && run.progress;
      if (!best || progress.repeats < best.repeats ||
          (progress.repeats === best.repeats && progress.roundsClear > best.roundsClear)) {
        run.progress = progress;
      }
    };
    return worker.Ask({kind: "plan", id: nextId++, fields: {...fields, seed: fields.seed + k}});
  });
  const answers = await Promise.all(asks);
  clearInterval(run.ticker);
  const seconds = (performance.now() - run.started) / 1000;
  run = null;
  let best = null, bestWorker = null;
  for (let k = 0; k < answers.length; ++k) {
    const message = answers[k];
    if (message.kind === "failed") {
      Say(`The planner failed: ${message.message}`);
      Planning(false);
      return;
    }
    if (message.answer.refused) {
      Refused(message.answer.refused);
      Planning(false);
      $("progress").textContent = "";
      return;
    }
    if (Better(message.answer, best)) best = message.answer, bestWorker = workers[k];
  }
  if (best.notKept) {
    Say(best.notKept.join("\n"));
    $("progress").textContent = "No plan kept every rule.";
    Planning(false);
    return;
  }
  shown = {worker: bestWorker};
  ShowPlan(best);
  $("progress").textContent = Summary(best, seconds);
  Planning(false);
}

function Summary(answer, seconds) {
  const plural = (n, one, many) => `${n.toLocaleString("en")} ${n === 1 ? one : many}`;
  let words = `Made in ${seconds.toFixed(1)} s: ${plural(answer.rounds, "round", "rounds")}, ` +
              plural(answer.repeats, "repeated meeting", "repeated meetings");
  if (answer.underRules) words += ", every rule kept";
  if (answer.outOfTurn > 0) words += `, ${plural(answer.outOfTurn, "seat", "seats")} out of turn`;
  if (answer.interrupted) words += "; stopped before its time: the best plan found so far";
  return words;
}

function StopPlanning() {
  if (!run) return;
  for (const worker of run.workers) worker.Stop();
  $("make").disabled = true;  // until the runs have handed back their best plans
  $("progress").textContent = "Stopping: keeping the best plan found so far…";
}

// A refusal at its field and line: said in the messages, the field focused at the line.
function Refused(refusal) {
  Say(refusal.message);
  const id = FieldOfLabel[refusal.field];
  if (!id) return;
  const field = $(id);
  field.setAttribute("aria-invalid", "true");
  field.focus();
  if (field.tagName === "TEXTAREA" && refusal.line > 0) {
    const lines = field.value.split("\n");
    const start = lines.slice(0, refusal.line - 1).reduce((sum, line) => sum + line.length + 1, 0);
    field.setSelectionRange(start, start + (lines[refusal.line - 1] || "").length);
  }
}

// ---- showing a plan ----

function Clear(element) {
  while (element.firstChild) element.removeChild(element.firstChild);
}

function Cell(tag, text, attributes = {}) {
  const cell = document.createElement(tag);
  cell.textContent = text;
  for (const [name, value] of Object.entries(attributes)) cell.setAttribute(name, value);
  return cell;
}

// plan: {groups, firstRound, tables, repeatedGroups, byPerson}, title: [line, line].
function ShowPlan(plan, title = plan.title, findings = plan.findings) {
  $("plan-title").textContent = title ? title[0] : "";
  $("plan-subtitle").textContent = title ? title[1] : "";
  const table = $("plan");
  const head = table.tHead, body = table.tBodies[0];
  Clear(head);
  Clear(body);
  const most = Math.max(0, ...plan.groups.map((round) => round.length));
  const word = plan.tables ? "Table" : "Group";
  const headings = document.createElement("tr");
  headings.appendChild(Cell("th", "Round", {scope: "col"}));
  for (let g = 0; g < most; ++g) headings.appendChild(Cell("th", `${word} ${g + 1}`, {scope: "col"}));
  head.appendChild(headings);
  plan.groups.forEach((round, r) => {
    const row = document.createElement("tr");
    row.appendChild(Cell("th", `Round ${(plan.firstRound + r).toLocaleString("en")}`, {scope: "row"}));
    round.forEach((group, g) => {
      const repeats = plan.repeatedGroups && plan.repeatedGroups[r] && plan.repeatedGroups[r][g];
      const cell = Cell("td", group.join(", "), repeats ? {class: "repeats", title: "some of them met before"} : {});
      row.appendChild(cell);
    });
    body.appendChild(row);
  });
  ShowFindings(findings);
  ShowByPerson(plan.byPerson, word);
}

function ShowFindings(lines) {
  const list = $("findings").querySelector("ul");
  Clear(list);
  for (const line of lines || []) {
    const item = Cell("li", line.replace(/^ {2}/, ""));
    if (line.startsWith("  ")) item.className = "item";
    list.appendChild(item);
  }
}

function ShowByPerson(byPerson, word) {
  const table = $("by-person").querySelector("table");
  const head = table.tHead, body = table.tBodies[0];
  Clear(head);
  Clear(body);
  if (!byPerson) return;
  const headings = document.createElement("tr");
  headings.appendChild(Cell("th", "Person", {scope: "col"}));
  for (const round of byPerson.rounds) headings.appendChild(Cell("th", round, {scope: "col"}));
  head.appendChild(headings);
  for (const [name, ...places] of byPerson.rows) {
    const row = document.createElement("tr");
    row.appendChild(Cell("th", name, {scope: "row"}));
    for (const place of places) row.appendChild(Cell("td", place === "absent" ? "absent" : `${word} ${place}`));
    body.appendChild(row);
  }
}

// ---- saving, printing, opening ----

const Forms = {
  "save-text": ["text", "plan.txt", "text/plain"],
  "save-csv": ["csv", "plan.csv", "text/csv"],
  "save-json": ["json", "plan.json", "application/json"],
  "save-svg": ["svg", "plan.svg", "image/svg+xml"],
};

async function Save(button) {
  if (!shown) return;
  const [form, name, type] = Forms[button];
  const message = await shown.worker.Ask({kind: "form", id: nextId++, form});
  const link = document.createElement("a");
  link.href = URL.createObjectURL(new Blob([message.text], {type: `${type};charset=utf-8`}));
  link.download = name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  $("progress").textContent = `Saved ${name}`;
}

async function ReadChosen(input) {
  const file = input.files && input.files[0];
  if (!file) return null;
  return {name: file.name, text: await file.text()};
}

async function OpenPlan(chosen) {
  if (!chosen) return;
  Say("");
  const [worker] = await Workers(1);
  const message = await worker.Ask({kind: "open", id: nextId++, name: chosen.name, text: chosen.text, fields: Fields()});
  const opened = message.answer;
  if (message.kind === "failed" || !opened.groups) {
    Say(message.kind === "failed" ? message.message : opened.message);
    return;
  }
  shown = null;  // what is known of it is what the check says
  ShowPlan(opened, [chosen.name, opened.summary], [...opened.findings, opened.summary]);
  $("progress").textContent = `Opened ${chosen.name}`;
  if (opened.status === 2) Say(opened.findings.join("\n"));
  Planning(false);
}

// ---- the page's steps ----

function ConnectControls() {
  $("request").addEventListener("submit", (event) => {
    event.preventDefault();
    if (run) StopPlanning(); else MakePlan();
  });
  for (const id of [...TextFields, ...NumberFields, ...Switches]) {
    $(id).addEventListener("input", () => $(id).removeAttribute("aria-invalid"));
  }
  for (const id of Object.keys(Forms)) $(id).addEventListener("click", () => Save(id));
  $("print").addEventListener("click", () => window.print());
  $("open").addEventListener("click", () => $("open-file").click());
  $("open-file").addEventListener("change", async () => {
    await OpenPlan(await ReadChosen($("open-file")));
    $("open-file").value = "";
  });
  $("earlier").addEventListener("change", async () => {
    earlier = await ReadChosen($("earlier"));
    ShowEarlier();
  });
  $("clear-earlier").addEventListener("click", () => {
    earlier = null;
    $("earlier").value = "";
    ShowEarlier();
  });
}

document.addEventListener("DOMContentLoaded", () => {
  Recall();
  ConnectControls();
  Planning(false);
  // The planner is loaded at once, so that the page plans offline once it has been opened.
  Workers(WorkersAsked()).catch((error) => Say(`The planner could not be loaded: ${error.message}`));
});
