// A planning worker: one run of the planner at a time, in WebAssembly, on a thread of its own, so
// that the page never waits. It takes the page's messages while its search pauses at its progress:
// a stop ends the run with the best plan found so far.
"use strict";

// A worker made from the page's copy of the planner has it already: it needs no network.
if (typeof createPlanner === "undefined") importScripts("planner.js");

let planner = null;
let running = 0;  // the id of the run under way, or 0

self.stopAsked = false;
self.postProgress = (repeats, rounds, roundsClear, seconds) => {
  self.postMessage({kind: "progress", id: running, repeats, rounds, roundsClear, seconds});
};

async function call(name, types, args, async) {
  return planner.ccall(name, "string", types, args, async ? {async: true} : undefined);
}

self.onmessage = async (event) => {
  const message = event.data;
  try {
    switch (message.kind) {
      case "init":
        planner = await createPlanner({wasmBinary: message.wasm});
        self.postMessage({kind: "ready"});
        break;
      case "stop":
        self.stopAsked = true;
        break;
      case "plan": {
        self.stopAsked = false;
        running = message.id;
        const answer = await call("PlanOfPage", ["string"], [JSON.stringify(message.fields)], true);
        running = 0;
        self.postMessage({kind: "planned", id: message.id, answer: JSON.parse(answer)});
        break;
      }
      case "form": {
        const text = await call("FormOfPlan", ["string"], [message.form], false);
        self.postMessage({kind: "form", id: message.id, text});
        break;
      }
      case "open": {
        const answer = await call("OpenPlanOfPage", ["string", "string", "string"],
                                  [message.name, message.text, JSON.stringify(message.fields)], false);
        self.postMessage({kind: "opened", id: message.id, answer: JSON.parse(answer)});
        break;
      }
    }
  } catch (error) {
    running = 0;
    self.postMessage({kind: "failed", id: message.id, message: String(error && error.message || error)});
  }
};
