// A process's memory as /proc counts it, in kB:
// - pss: its proportional set size (smaps_rollup), which also counts its share of the pages it
//   shares with other processes, chiefly the browser's own code mapped in every one of them;
// - footprint: its private footprint, resident anonymous pages and swap (RssAnon + VmSwap of
//   /proc/PID/status), the pages that are its alone. Chrome's own figure for a tab (its task
//   manager's, a memory dump's private_footprint_bytes) starts from these and can add shared
//   memory the tab holds, the frames it hands the compositor: web_memory.mjs reads it too.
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

// The processes of the browser behind the CDP session `cdp` (its own, not a page's), each read
// once: the renderers, or with `everyProcess` all of them, and the tab, the largest renderer
// (the service worker's and spare ones are small), null while there is none.
export async function browserMemory(cdp, everyProcess = false) {
  const { processInfo } = await cdp.send('SystemInfo.getProcessInfo');
  const all = [];
  for (const p of processInfo) {
    if (!everyProcess && p.type !== 'renderer') continue;
    const r = processMemory(p.id);
    if (r) all.push({ ...r, pid: p.id, type: p.type });
  }
  const tab = all.filter((p) => p.type === 'renderer').reduce((a, b) => (!a || b.pss > a.pss ? b : a), null);
  return { all, tab };
}
