// A process's memory as /proc counts it (smaps_rollup), in kB: Pss, its share of the pages it
// shares with other processes, and the private footprint, Private_Clean + Private_Dirty + Swap,
// the pages that are its alone (what Chrome's task manager shows). Null once it has gone.
import { readFileSync } from 'node:fs';

export function processMemory(pid) {
  try {
    const text = readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8');
    const kb = (field) => Number(new RegExp(`^${field}:\\s+(\\d+) kB`, 'm').exec(text)?.[1] || 0);
    return { pss: kb('Pss'), footprint: kb('Private_Clean') + kb('Private_Dirty') + kb('Swap') };
  } catch { return null; }
}
