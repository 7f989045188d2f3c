// The game's sounds through Web Audio: clips the game made (16-bit mono samples) become
// buffers; each play is a voice with its own volume. Browsers start sound only after a touch
// or key, so the context is resumed on the first one; a hidden tab suspends it.
import { readString } from './host/memory.mjs';

export function makeAudio(ctx, log) {
  const Context = window.AudioContext || window.webkitAudioContext;
  let audio = null;
  try { audio = Context ? new Context() : null; } catch (err) { audio = null; }
  if (!audio) log('warning: this browser plays no sound (no Web Audio): the game goes on silent');
  const clips = new Map(), voices = new Map();
  let nextVoice = 1, gamePaused = false, hidden = false, unlocked = false;
  const master = audio ? audio.createGain() : null;
  if (master) master.connect(audio.destination);
  const settle = () => {
    if (!audio) return;
    if (gamePaused || hidden || !unlocked) audio.suspend().catch(() => {});
    else audio.resume().catch(() => {});
  };
  return {
    unlock() { unlocked = true; settle(); },
    setHidden(h) { hidden = h; settle(); },
    state: () => audio ? audio.state : 'none',
    voices: () => voices.size,
    imports: {
      audio_clip(ptr, len, samples, count, rate) {
        if (!audio) return;
        const name = readString(ctx, ptr, len);
        const pcm = new Int16Array(ctx.memory().buffer, samples, count);
        const buffer = audio.createBuffer(1, Math.max(1, count), rate);
        const out = buffer.getChannelData(0);
        for (let i = 0; i < count; i++) out[i] = pcm[i] / 32768;
        clips.set(name, buffer);
      },
      audio_play(ptr, len, loop, volume) {
        if (!audio) return -1;
        const buffer = clips.get(readString(ctx, ptr, len));
        // Before the first touch a short sound is dropped rather than heard late with the rest.
        if (!buffer || (!loop && audio.state !== 'running')) return -1;
        const source = audio.createBufferSource(), gain = audio.createGain();
        source.buffer = buffer;
        source.loop = !!loop;
        gain.gain.value = volume;
        source.connect(gain).connect(master);
        const id = nextVoice++;
        voices.set(id, { source, gain });
        source.onended = () => voices.delete(id);
        source.start();
        return id;
      },
      audio_volume(id, volume) { const v = voices.get(id); if (v) v.gain.gain.value = volume; },
      audio_stop(id) {
        const v = voices.get(id);
        if (!v) return;
        voices.delete(id);
        try { v.source.stop(); } catch { /* never started */ }
      },
      audio_playing(id) { return voices.has(id) ? 1 : 0; },
      audio_pause(paused) { gamePaused = !!paused; settle(); },
    },
  };
}
