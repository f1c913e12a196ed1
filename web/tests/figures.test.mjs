// The figures of a busy frame, for the notes (build/web-artifacts/figures.txt): level 8 at
// medium quality in a 1280x720 window, the pilot driving the minigun car through the city,
// then a quiet spell: frames per second, the snapshot's hand-off to the page, the garbage a
// drawn frame leaves, and a frame's WebGL draws beside what stats() says of it.
// COMPARE_WITH=<another checkout, its site built> measures that one too in the same run, turn
// about with this one, for a side by side. Figures only: no speed is asserted.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  launch,
  openGame,
  serve,
  counters,
  rates,
  countWebGlDraws,
  webGlDraws,
  writeFigures,
  artifacts,
  PHONE,
} from './browser.mjs';
import { playByTouch } from './pilot.mjs';
import { existsSync, readFileSync } from 'node:fs';
import { SourceMap } from 'node:module';
import { fileURLToPath } from 'node:url';
import { sourceMapOf } from '../../tools/web-site.mjs';

const WINDOW = { ...PHONE, viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1 };
const TAPS = ['/Dialogs/BriefingDialog/OK', '/Dialogs/ObjectiveDialog/OK'];
// The walk to the car: south into the task volume, then round to the minigun car's entry (the
// arrow points at the convoy meanwhile).
const TO_THE_CAR = [
  [59.5, -24],
  [59.5, -27.5],
  [57.3, -29.5],
];
const DRIVING_MS = 15000;
const QUIET_MS = 5000;
const IN_A_ROW = 200;
const other = process.env.COMPARE_WITH;

// Times every engine.snapshot() the page's loop makes, and counts the JSON it parses meanwhile.
function timeHandOff(page) {
  return page.evaluate(() => {
    const engine = window.precinct.engine;
    const take = engine.snapshot;
    const parse = JSON.parse;
    const handOff = { ms: 0, calls: 0, json: 0, inside: false };
    window.handOff = handOff;
    JSON.parse = function (text, reviver) {
      if (handOff.inside) handOff.json += String(text).length;
      return parse.call(this, text, reviver);
    };
    engine.snapshot = function () {
      handOff.inside = true;
      const start = performance.now();
      const snap = take.call(this);
      handOff.ms += performance.now() - start;
      handOff.inside = false;
      handOff.calls += 1;
      return snap;
    };
  });
}

const readHandOff = (page) => page.evaluate(() => ({ ...window.handOff }));

// Whose code a sampled function is, and where: through the bundle's source map when the site
// has one beside it (tools/web-site.mjs), else by the file it came from (a site of separate
// modules, as older builds were). 'page' is web/src/, 'three' is three.js, 'rest' the wasm
// glue and the browser's own.
function placesIn(root) {
  const maps = new Map();
  const mapOf = (file) => {
    if (!maps.has(file)) {
      const path = sourceMapOf(root, file);
      maps.set(file, file && existsSync(path) ? new SourceMap(JSON.parse(readFileSync(path, 'utf8'))) : null);
    }
    return maps.get(file);
  };
  const whose = (source) =>
    /(^|\/)web\/src\/|^https?:\/\/[^/]+\/src\//.test(source)
      ? 'page'
      : /node_modules\/three\/|\/vendor\/three/.test(source)
        ? 'three'
        : 'rest';
  const short = (source) => source.match(/(web\/)?src\/.*|[^/]*$/)[0];
  return ({ functionName, url, lineNumber, columnNumber }) => {
    if (!url) return null;
    const entry = mapOf(url.split('/').pop())?.findEntry(lineNumber, columnNumber);
    const source = entry?.originalSource ?? url;
    const line = (entry?.originalSource ? entry.originalLine : lineNumber) + 1;
    const name = (entry?.originalSource && entry.name) || functionName || '(anonymous)';
    return { whose: whose(source), where: `${name} ${short(source)}:${line}` };
  };
}

// Every byte the page's JavaScript allocated over `ms`, collected since or not, from V8's
// sampling heap profiler: in all, by whose code allocated it, and the places that allocated
// most. What the browser's own functions allocate (no script of theirs) counts to the script
// that called them.
async function allocated(page, ms, placeOf) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('HeapProfiler.enable');
  await cdp.send('HeapProfiler.startSampling', {
    samplingInterval: 512,
    includeObjectsCollectedByMajorGC: true,
    includeObjectsCollectedByMinorGC: true,
  });
  const from = await counters(page);
  await page.waitForTimeout(ms);
  const to = await counters(page);
  const { profile } = await cdp.send('HeapProfiler.stopSampling');
  await cdp.detach();
  const bySite = new Map();
  const by = { page: 0, three: 0, rest: 0 };
  const walk = (node, caller) => {
    const own = placeOf(node.callFrame);
    const place = own ??
      (caller && { ...caller, where: `${node.callFrame.functionName} from ${caller.where}` }) ?? {
        whose: 'rest',
        where: node.callFrame.functionName || '(anonymous)',
      };
    if (node.selfSize > 0) {
      bySite.set(place.where, (bySite.get(place.where) ?? 0) + node.selfSize);
      by[place.whose] += node.selfSize;
    }
    for (const child of node.children) walk(child, own ?? caller);
  };
  walk(profile.head, null);
  const sites = [...bySite].map(([where, bytes]) => ({ where, bytes })).sort((a, b) => b.bytes - a.bytes);
  return {
    bytes: sites.reduce((sum, s) => sum + s.bytes, 0),
    by,
    frames: to.frames - from.frames,
    top: sites.slice(0, 8),
  };
}

const range = (values) => `${Math.min(...values)}-${Math.max(...values)}`;

async function measure(browser, site, name) {
  const context = await browser.newContext(WINDOW);
  await context.addInitScript(countWebGlDraws);
  const page = await openGame(context, `${site.server.url}?dev&seed=7&level=8&quality=medium`);
  await timeHandOff(page);
  let since = null;
  let from = null;
  await playByTouch(page, {
    what: 'driving in level 8',
    taps: TAPS,
    route: TO_THE_CAR,
    timeoutMs: 240000,
    onStep: async (what) => {
      if (!since && what.startsWith('driving')) {
        since = Date.now();
        from = await counters(page);
      }
    },
    done: () => since !== null && Date.now() - since > DRIVING_MS,
  });
  const driving = rates(from, await counters(page));
  await page.screenshot({ path: `${artifacts}/figures-level8-${name}.png` });

  // The quiet spell: nothing asks the page anything, so all it allocates is its own.
  await page.waitForTimeout(1000);
  const drawsFrom = (await webGlDraws(page)).counted;
  const handOffFrom = await readHandOff(page);
  const garbage = await allocated(page, QUIET_MS, placesIn(site.root));
  assert.ok(
    garbage.by.page > 0 && garbage.by.three > 0,
    `${name}: no garbage found to be web/src/'s or three.js's: is the bundle's source map beside the site?`,
  );
  const handOffTo = await readHandOff(page);
  const draws = (await webGlDraws(page, drawsFrom)).frames;
  const calls = handOffTo.calls - handOffFrom.calls;
  const inARow = await page.evaluate((n) => {
    const start = performance.now();
    for (let i = 0; i < n; i++) window.precinct.engine.snapshot();
    return (performance.now() - start) / n;
  }, IN_A_ROW);
  assert.deepEqual(page.errors, []);
  await context.close();
  return {
    fps: driving.fps,
    handOffMs: (handOffTo.ms - handOffFrom.ms) / Math.max(calls, 1),
    jsonBytes: (handOffTo.json - handOffFrom.json) / Math.max(calls, 1),
    inARowMs: inARow,
    garbageKb: garbage.bytes / 1024 / Math.max(garbage.frames, 1),
    pageKb: garbage.by.page / 1024 / Math.max(garbage.frames, 1),
    threeKb: garbage.by.three / 1024 / Math.max(garbage.frames, 1),
    restKb: garbage.by.rest / 1024 / Math.max(garbage.frames, 1),
    top: garbage.top.map((s) => ({ where: s.where, kb: s.bytes / 1024 / Math.max(garbage.frames, 1) })),
    webgl: draws.map((d) => d.webgl),
    said: draws.map((d) => d.said),
    agree: draws.filter((d) => d.webgl === d.said).length / Math.max(draws.length, 1),
  };
}

const mean = (runs, key) => runs.reduce((sum, r) => sum + r[key], 0) / runs.length;

function lines(name, runs) {
  const webgl = runs.flatMap((r) => r.webgl);
  const said = runs.flatMap((r) => r.said);
  return [
    `${name}: level 8 medium, 1280x720, the pilot driving: ${mean(runs, 'fps').toFixed(1)} fps ` +
      `(${runs.map((r) => r.fps.toFixed(1)).join(', ')})`,
    `${name}: snapshot hand-off per drawn frame ${mean(runs, 'handOffMs').toFixed(3)} ms, ` +
      `${(mean(runs, 'jsonBytes') / 1024).toFixed(1)} KB of JSON; ${mean(runs, 'inARowMs').toFixed(3)} ms a call in a row`,
    `${name}: garbage per drawn frame ${mean(runs, 'garbageKb').toFixed(1)} KB: web/src/ ${mean(runs, 'pageKb').toFixed(1)}, ` +
      `three.js ${mean(runs, 'threeKb').toFixed(1)}, the rest ${mean(runs, 'restKb').toFixed(1)}`,
    `${name}: most garbage per drawn frame (last run) from ` +
      runs[runs.length - 1].top
        .slice(0, 6)
        .map((t) => `${t.where} ${t.kb.toFixed(2)} KB`)
        .join('; '),
    `${name}: WebGL draws per frame ${range(webgl)}, stats() says ${range(said)}, ` +
      `the same in ${(mean(runs, 'agree') * 100).toFixed(0)}% of frames`,
  ];
}

test('figures of level 8 at medium quality with the pilot driving', { timeout: 1200000 }, async () => {
  const browser = await launch();
  const sites = [{ name: 'this', root: fileURLToPath(new URL('../../build/web-site', import.meta.url)) }];
  if (other) sites.unshift({ name: 'compared', root: `${other}/build/web-site` });
  for (const s of sites) s.server = await serve(['--root', s.root]);
  const runs = new Map(sites.map((s) => [s.name, []]));
  try {
    for (let round = 0; round < (other ? 2 : 1); round++) {
      for (const s of sites) runs.get(s.name).push(await measure(browser, s, s.name));
    }
  } finally {
    await browser.close();
    for (const s of sites) s.server.stop();
  }
  const out = sites.flatMap((s) => lines(s.name, runs.get(s.name)));
  if (other) {
    const ratio = mean(runs.get('this'), 'fps') / mean(runs.get('compared'), 'fps');
    out.push(`compared: ${other}; frames per second this / compared ${ratio.toFixed(2)}x`);
  }
  writeFigures('level 8 at medium quality, the pilot driving', out);
});
