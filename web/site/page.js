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
  "People": "people", "Group size": "size", "Rounds": "rounds", "Seconds": "seconds", "Seed": "seed",
  "Runs side by side": "workers", "Kept apart": "apart", "Kept together": "together", "Absent": "absent",
  "Balance": "balance", "Earlier rounds": "earlier",
};

let earlier = null;  // {name, text} of the earlier rounds' plan, or null

// A whole number's text as a number; null for an empty field, NaN for anything else.
function Whole(id) {
  const text = $(id).value.trim();
  if (text === "") return null;
  return /^[0-9]+$/.test(text) ? Number(text) : NaN;
}

// The request of the fields, or {refused} for a field that is no number of its kind. The ranges
// are the planner's to refuse, as the command refuses its options: out of range or not whole, a
// number goes as -1.
function Fields() {
  const asWhole = (value) => (Number.isFinite(value) ? value : -1);
  const seconds = $("seconds").value.trim() === "" ? NaN : Number($("seconds").value);
  const seed = Whole("seed"), workers = Whole("workers");
  if (seed !== null && !(seed >= 1)) {
    return {refused: {message: "Seed needs a whole number of at least 1", field: "Seed", line: 0}};
  }
  if (workers !== null && !(workers >= 1 && workers <= MostWorkers)) {
    return {refused: {message: `Runs side by side needs a whole number from 1 to ${MostWorkers}`,
                      field: "Runs side by side", line: 0}};
  }
  const fields = {
    people: $("people").value,
    size: asWhole(Whole("size") ?? NaN),
    rounds: asWhole(Whole("rounds") ?? 0),
    seconds: Number.isFinite(seconds) ? seconds : -1,
    seed: seed ?? 1,
    smaller: $("smaller").checked,
    tables: $("tables").checked,
    earlier,
  };
  for (const id of ["apart", "together", "absent", "balance"]) fields[id] = $(id).value;
  return fields;
}

function WorkersAsked() {
  const asked = Whole("workers");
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

  // After the run's own message, which waits for the same start.
  async Stop(id) {
    await this.ready;
    this.worker.postMessage({kind: "stop", id});
  }

  End() { this.worker.terminate(); }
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

// A worker whose planner failed may be left in no state to plan again: a fresh one takes its place.
async function Replace(worker) {
  const place = pool.indexOf(worker);
  if (place < 0) return;
  const {code, wasm} = await loaded;
  worker.End();
  pool[place] = new Worker_(code, wasm.slice(0));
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
  if (!run || run.stopping) return;
  $("progress").textContent = run.loading ? "Loading the planner…"
                                          : ProgressWords(run.progress, (performance.now() - run.started) / 1000);
}

function Planning(on) {
  const make = $("make");
  make.textContent = on ? "Stop" : "Make plan";
  make.disabled = false;
  for (const id of ["save-text", "save-csv", "save-json", "save-svg", "print"]) $(id).disabled = on || !shown;
  $("open").disabled = on;
}

async function MakePlan() {
  if (run) return;
  const fields = Fields();
  Remember();
  Say("");
  for (const id of Object.values(FieldOfLabel)) $(id).removeAttribute("aria-invalid");
  if (fields.refused) return Refused(fields.refused);
  run = {workers: [], ids: [], stopping: false, started: performance.now(), progress: null, loading: !loaded};
  run.ticker = setInterval(ShowProgress, 250);
  Planning(true);
  ShowProgress();
  let workers;
  try {
    workers = await Workers(WorkersAsked());
  } catch (error) {
    EndRun();
    Say(`The planner could not be loaded: ${error.message}`);
    return;
  }
  run.loading = false;
  run.workers = workers;
  const asks = workers.map((worker, k) => {
    const id = nextId++;
    run.ids.push(id);
    worker.onProgress = (progress) => {
      // The best figures among the runs: the fewest repeats, then the most rounds clear.
      const best = run && run.progress;
      if (!best || progress.repeats < best.repeats ||
          (progress.repeats === best.repeats && progress.roundsClear > best.roundsClear)) {
        if (run) run.progress = progress;
      }
    };
    const asked = worker.Ask({kind: "plan", id, fields: {...fields, seed: fields.seed + k}});
    if (run.stopping) worker.Stop(id);
    return asked;
  });
  const answers = await Promise.all(asks);
  const seconds = (performance.now() - run.started) / 1000;
  EndRun();
  let best = null, bestWorker = null;
  for (let k = 0; k < answers.length; ++k) {
    const message = answers[k];
    if (message.kind === "failed") {
      Replace(workers[k]);
      continue;
    }
    if (message.answer.refused) {
      Refused(message.answer.refused);
      return;
    }
    if (Better(message.answer, best)) best = message.answer, bestWorker = workers[k];
  }
  if (!best) {
    const failed = answers.find((message) => message.kind === "failed");
    ClearPlan();
    Say(`The planner failed: ${failed ? failed.message : "no run ended"}`);
    return;
  }
  if (best.notKept) {
    ClearPlan();
    Say(best.notKept.join("\n"));
    $("progress").textContent = "No plan kept every rule.";
    return;
  }
  shown = {worker: bestWorker};
  ShowPlan(best);
  $("progress").textContent = Summary(best, seconds);
  Planning(false);
}

function EndRun() {
  if (!run) return;
  clearInterval(run.ticker);
  run = null;
  $("progress").textContent = "";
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
  if (!run || run.stopping) return;
  run.stopping = true;
  run.workers.forEach((worker, k) => worker.Stop(run.ids[k]));
  $("make").disabled = true;  // until the runs have handed back their best plans
  $("progress").textContent = "Stopping: keeping the best plan found so far…";
}

// A refusal at its field and line: said in the messages, the field focused at the line; the plan
// shown before is no plan of these fields, and goes.
function Refused(refusal) {
  ClearPlan();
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

function ClearPlan() {
  shown = null;
  ShowPlan({groups: [], firstRound: 1, tables: false, byPerson: null}, ["", ""], []);
  Planning(false);
}

// A table of hundreds of thousands of cells holds the page up for seconds: past this many, the
// first rounds are shown, and the saved forms hold them all.
const MostCellsShown = 50000;

function ShownAs(note, shownRounds, rounds) {
  note.textContent = shownRounds < rounds
    ? `The first ${shownRounds.toLocaleString("en")} of ${rounds.toLocaleString("en")} rounds are shown here; ` +
      "the saved forms hold them all."
    : "";
}

function Cell(tag, text, attributes = {}) {
  const cell = document.createElement(tag);
  cell.textContent = text;
  for (const [name, value] of Object.entries(attributes)) cell.setAttribute(name, value);
  return cell;
}

let printed = null;  // {plan, title} of the plan shown, which Print lays out as the saved page does

// plan: {groups, firstRound, tables, repeatedGroups, byPerson}, title: [line, line].
function ShowPlan(plan, title = plan.title, findings = plan.findings) {
  printed = plan.groups.length > 0 ? {plan, title} : null;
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
  const shownRounds = Math.min(plan.groups.length, Math.max(1, Math.floor(MostCellsShown / Math.max(1, most))));
  ShownAs($("plan-note"), shownRounds, plan.groups.length);
  plan.groups.slice(0, shownRounds).forEach((round, r) => {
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
  if (!byPerson) return ShownAs($("by-person-note"), 0, 0);
  const rounds = byPerson.rounds.length;
  const shownRounds = Math.min(rounds, Math.max(1, Math.floor(MostCellsShown / Math.max(1, byPerson.rows.length))));
  ShownAs($("by-person-note"), shownRounds, rounds);
  const headings = document.createElement("tr");
  headings.appendChild(Cell("th", "Person", {scope: "col"}));
  for (const round of byPerson.rounds.slice(0, shownRounds)) headings.appendChild(Cell("th", round, {scope: "col"}));
  head.appendChild(headings);
  for (const [name, ...places] of byPerson.rows) {
    const row = document.createElement("tr");
    row.appendChild(Cell("th", name, {scope: "row"}));
    for (const place of places.slice(0, shownRounds)) {
      row.appendChild(Cell("td", place === "absent" ? "absent" : `${word} ${place}`));
    }
    body.appendChild(row);
  }
}

// ---- printing ----

// The printed page, as the planner window's PDF and the SVG form lay it out: the title, then each
// round's heading over its numbered groups, each a box with a coloured marker beside each name
// (neighbours in a group in different hues), then each person's groups. Made when the page is
// printed, and gone after.
function LayOutPrint() {
  const view = $("print-view");
  Clear(view);
  if (!printed) return;
  const {plan, title} = printed;
  view.appendChild(Cell("h1", title[0]));
  view.appendChild(Cell("p", title[1]));
  const word = plan.tables ? "Table" : "Group";
  plan.groups.forEach((round, r) => {
    const part = document.createElement("section");
    part.className = "print-round";
    part.appendChild(Cell("h2", `Round ${(plan.firstRound + r).toLocaleString("en")}`));
    const boxes = document.createElement("div");
    boxes.className = "print-boxes";
    round.forEach((group, g) => {
      const box = document.createElement("div");
      box.className = "print-box";
      box.appendChild(Cell("div", `${word} ${g + 1}`, {class: "print-label"}));
      const names = document.createElement("ul");
      group.forEach((name, k) => names.appendChild(Cell("li", name, {class: `marker-${k % 8}`})));
      box.appendChild(names);
      boxes.appendChild(box);
    });
    part.appendChild(boxes);
    view.appendChild(part);
  });
  if (plan.byPerson) {
    const people = document.createElement("section");
    people.className = "print-people";
    people.appendChild(Cell("h2", `By person: the ${word.toLowerCase()} in each round`));
    for (const [name, ...places] of plan.byPerson.rows) {
      people.appendChild(Cell("p", `${name}: ${places.map((place) => (place === "absent" ? "-" : place)).join(", ")}`));
    }
    view.appendChild(people);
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
  if (message.kind === "failed") {
    Replace(worker);
    Say(`The plan could not be opened: ${message.message}`);
    return;
  }
  const opened = message.answer;
  if (!opened.groups) {
    Say(opened.message);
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
  // The second click of a double click would start again the plan that the first has stopped.
  $("make").addEventListener("click", (event) => {
    if (event.detail > 1) event.preventDefault();
  });
  let remembering = 0;
  for (const id of [...TextFields, ...NumberFields, ...Switches]) {
    $(id).addEventListener("input", () => {
      $(id).removeAttribute("aria-invalid");
      clearTimeout(remembering);
      remembering = setTimeout(Remember, 500);
    });
  }
  for (const id of Object.keys(Forms)) $(id).addEventListener("click", () => Save(id));
  $("print").addEventListener("click", () => window.print());
  window.addEventListener("beforeprint", LayOutPrint);
  window.addEventListener("afterprint", () => Clear($("print-view")));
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
