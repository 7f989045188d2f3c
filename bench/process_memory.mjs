// A process's memory as /proc counts it, in kB:
// - pss: its proportional set size (smaps_rollup), which also counts its share of the pages it
//   shares with other processes, chiefly the browser's own code mapped in every one of them;
// - footprint: its private footprint, resident anonymous pages and swap (RssAnon + VmSwap of
//   /proc/PID/status), the pages that are its alone. Chrome's own figure for a tab (its task
//   manager's, a memory dump's private_footprint_bytes) starts from these and can add shared
//   memory the tab holds, the frames it hands the compositor: web_memory.mjs prints it once.
// Null once the process has gone.
import { readFileSync } from 'node:fs';

const field = (text, name) => Number(new RegExp(`^${name}:\\s+(\\d+) kB`, 'm').exec(text)?.[1] || 0);

export function processMemory(pid) {
  try {
    const rollup = readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8');
    const status = readFileSync(`/proc/${pid}/status`, 'utf8');
    return { pss: field(rollup, 'Pss'), footprint: field(status, 'RssAnon') + field(status, 'VmSwap') };
  } catch { return null; }
}
