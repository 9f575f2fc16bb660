// The page's planner against the command's, for the same requests on one thread: the WebAssembly
// build run in node (the engine of chromium), the command as a process with --jobs 1, in turns, so
// that both meet the same load. Requests that end of their own (a construction, a proof, a target
// reached) are timed; those that take all their time are compared by what they reach. The
// command's time includes its start as a process, some milliseconds, which the smallest requests
// are made of. And the page's load: the size of its files, as served and compressed.
//
//   node bench/page_bench.mjs [TURNS]   (after scripts/build-web.sh and a build of the command)
import {execFileSync} from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import {createRequire} from "node:module";
import {fileURLToPath} from "node:url";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
const site = process.env.PAGE_SITE || path.join(root, "build-web/site");
const command = process.env.SCHOOLGIRLS_CLI || path.join(root, "build/cli/schoolgirls");
const turns = Number(process.argv[2] || 5);
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "page-bench-"));

const names = (count) => Array.from({length: count}, (_, p) => `P${p + 1}`);
const apartFile = path.join(scratch, "apart.txt");
const namesFile = path.join(scratch, "names.txt");
fs.writeFileSync(namesFile, names(30).join("\n") + "\n");
fs.writeFileSync(apartFile, "P1, P2, P3\nP4, P5, P6\nP7, P8, P9\n");

// Each request as the page's fields and as the command's options.
const requests = [
  {name: "15 in threes, most rounds", fields: {people: "15", size: 3}, options: ["--people", "15", "--size", "3"]},
  {name: "1,000 in fours, 60 rounds", fields: {people: "1000", size: 4, rounds: 60},
   options: ["--people", "1000", "--size", "4", "--rounds", "60"]},
  {name: "999 in threes, 30 rounds", fields: {people: "999", size: 3, rounds: 30},
   options: ["--people", "999", "--size", "3", "--rounds", "30"]},
  {name: "60 in sixes, 6 rounds (local search)", fields: {people: "60", size: 6, rounds: 6},
   options: ["--people", "60", "--size", "6", "--rounds", "6"]},
  {name: "120 in fours, 28 rounds (local search)", fields: {people: "120", size: 4, rounds: 28},
   options: ["--people", "120", "--size", "4", "--rounds", "28"]},
  {name: "30 in threes, 3 sets apart, 10 rounds",
   fields: {people: names(30).join("\n"), size: 3, rounds: 10, apart: fs.readFileSync(apartFile, "utf8")},
   options: ["--names", namesFile, "--size", "3", "--rounds", "10", "--apart", apartFile]},
  {name: "120 in fours, most rounds (3 s)", fields: {people: "120", size: 4, seconds: 3},
   options: ["--people", "120", "--size", "4", "--seconds", "3"], timed: false},
  {name: "60-6-10 (3 s)", fields: {people: "60", size: 6, rounds: 10, seconds: 3},
   options: ["--people", "60", "--size", "6", "--rounds", "10", "--seconds", "3"], timed: false},
];

const require = createRequire(import.meta.url);
globalThis.self = globalThis;
self.stopAsked = false;
self.postProgress = () => {};
const createPlanner = require(path.join(site, "planner.js"));
const planner = await createPlanner({wasmBinary: fs.readFileSync(path.join(site, "planner.wasm"))});

async function OnThePage(request) {
  const fields = {seconds: 10, seed: 1, ...request.fields};
  const started = process.hrtime.bigint();
  const answer = JSON.parse(await planner.ccall("PlanOfPage", "string", ["string"], [JSON.stringify(fields)],
                                                {async: true}));
  return {seconds: Number(process.hrtime.bigint() - started) / 1e9, rounds: answer.rounds, repeats: answer.repeats};
}

function ByTheCommand(request) {
  const started = process.hrtime.bigint();
  const out = execFileSync(command, ["plan", ...request.options, "--jobs", "1", "--seed", "1", "--format", "json"],
                           {encoding: "utf8", maxBuffer: 1 << 28});
  const json = JSON.parse(out);
  return {seconds: Number(process.hrtime.bigint() - started) / 1e9, rounds: json.rounds.length,
          repeats: json.repeated_pairs};
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

console.log(`${turns} turns each, page and command in turn, one thread`);
console.log("request".padEnd(40), "page s".padStart(8), "command s".padStart(10), "page/command".padStart(13),
            "  page rounds/repeats  command rounds/repeats");
for (const request of requests) {
  const page = [], own = [];
  for (let turn = 0; turn < turns; ++turn) {
    page.push(await OnThePage(request));
    own.push(ByTheCommand(request));
  }
  const pageSeconds = median(page.map((run) => run.seconds));
  const ownSeconds = median(own.map((run) => run.seconds));
  const ratio = request.timed === false ? "-" : (pageSeconds / ownSeconds).toFixed(2);
  const reached = (runs) => runs.map((run) => `${run.rounds}/${run.repeats}`).join(" ");
  console.log(request.name.padEnd(40), pageSeconds.toFixed(3).padStart(8), ownSeconds.toFixed(3).padStart(10),
              ratio.padStart(13), " ", reached(page), " ", reached(own));
}

console.log("\nthe page's files: bytes as served, and compressed with gzip -9");
let total = 0, packed = 0;
for (const file of fs.readdirSync(site).sort()) {
  const data = fs.readFileSync(path.join(site, file));
  const gzipped = zlib.gzipSync(data, {level: 9}).length;
  total += data.length;
  packed += gzipped;
  console.log(file.padEnd(16), String(data.length).padStart(9), String(gzipped).padStart(9));
}
console.log("all".padEnd(16), String(total).padStart(9), String(packed).padStart(9));
fs.rmSync(scratch, {recursive: true, force: true});
