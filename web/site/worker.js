// A planning worker: one run of the planner at a time, in WebAssembly, on a thread of its own, so
// that the page never waits. It takes the page's messages while its search pauses at its progress:
// a stop ends the run with the best plan found so far.
"use strict";

// A worker made from the page's copy of the planner has it already: it needs no network.
if (typeof createPlanner === "undefined") importScripts("planner.js");

let planner = null;
let running = 0;    // the id of the run under way, or 0
let stopFor = 0;    // the id of the last run the page asked to stop: a stop may come before its run starts

self.stopAsked = false;
self.postProgress = (repeats, rounds, roundsClear, seconds) => {
  self.postMessage({kind: "progress", id: running, repeats, rounds, roundsClear, seconds});
};

// Calls the planner with each text in its memory, not on its stack: a saved plan may be megabytes.
async function call(name, texts, async) {
  const pointers = texts.map((text) => {
    const size = planner.lengthBytesUTF8(text) + 1;
    const pointer = planner._malloc(size);
    planner.stringToUTF8(text, pointer, size);
    return pointer;
  });
  try {
    return await planner.ccall(name, "string", texts.map(() => "number"), pointers,
                               async ? {async: true} : undefined);
  } finally {
    for (const pointer of pointers) planner._free(pointer);
  }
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
        stopFor = message.id;
        if (running === message.id) self.stopAsked = true;
        break;
      case "plan": {
        self.stopAsked = stopFor === message.id;
        running = message.id;
        const answer = await call("PlanOfPage", [JSON.stringify(message.fields)], true);
        running = 0;
        self.postMessage({kind: "planned", id: message.id, answer: JSON.parse(answer)});
        break;
      }
      case "form": {
        const text = await call("FormOfPlan", [message.form], false);
        self.postMessage({kind: "form", id: message.id, text});
        break;
      }
      case "open": {
        const answer = await call("OpenPlanOfPage", [message.name, message.text, JSON.stringify(message.fields)],
                                  false);
        self.postMessage({kind: "opened", id: message.id, answer: JSON.parse(answer)});
        break;
      }
    }
  } catch (error) {
    running = 0;
    self.postMessage({kind: "failed", id: message.id, message: String(error && error.message || error)});
  }
};
