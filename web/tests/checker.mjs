// The tests' own judge of a plan as the page shows it: every person present in a round is in one
// group of it, nobody absent is, the groups have the sizes a round allows, nobody kept apart shares a
// group, and the repeated meetings counted afresh.

// rounds: each round's groups, each its names. asked: {names, size, smaller, absent: {round: [names]},
// apart: [[names]], firstRound}.
export function CheckPlan(rounds, asked) {
  const faults = [];
  const met = new Map();
  let repeats = 0;
  const first = asked.firstRound || 1;
  rounds.forEach((groups, r) => {
    const number = first + r;
    const away = new Set((asked.absent || {})[number] || []);
    const seen = new Map();
    for (const group of groups) {
      const sizes = asked.smaller ? [asked.size, asked.size - 1] : [asked.size, asked.size + 1];
      if (!sizes.includes(group.length)) faults.push(`round ${number}: a group of ${group.length}`);
      for (const name of group) {
        if (!asked.names.includes(name)) faults.push(`round ${number}: '${name}' is no one of the people`);
        if (away.has(name)) faults.push(`round ${number}: '${name}' is absent but placed`);
        seen.set(name, (seen.get(name) || 0) + 1);
      }
      for (let i = 0; i < group.length; ++i) {
        for (let j = i + 1; j < group.length; ++j) {
          const pair = [group[i], group[j]].sort().join("\u0000");
          const times = (met.get(pair) || 0) + 1;
          met.set(pair, times);
          if (times > 1) ++repeats;
          for (const set of asked.apart || []) {
            if (set.includes(group[i]) && set.includes(group[j])) {
              faults.push(`round ${number}: '${group[i]}' and '${group[j]}' kept apart share a group`);
            }
          }
        }
      }
    }
    for (const name of asked.names) {
      const times = seen.get(name) || 0;
      if (!away.has(name) && times !== 1) faults.push(`round ${number}: '${name}' placed ${times} times`);
    }
  });
  return {faults, repeats};
}

// The rounds of the text form: each "Round n" heading and its indented groups, "Table k: " dropped.
export function RoundsOfText(text) {
  const rounds = [];
  for (const line of text.split("\n")) {
    if (/^Round \d/.test(line)) rounds.push([]);
    else if (line.startsWith("  ") && rounds.length > 0) {
      rounds[rounds.length - 1].push(line.trim().replace(/^Table \d+: /, "").split(", "));
    }
  }
  return rounds;
}
