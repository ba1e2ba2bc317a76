// Where the browser build's start goes: for each build folder given (the output of `make web`, e.g.
// an older one beside the current one) and for the bare SDL2 + WebGL2 page of the first, in turn,
// each on a fresh headless Chromium profile at a phone's size, the moments (ms since navigation)
// the code finished downloading, the runtime was ready (compiled and instantiated, content and
// saves in), the first frame was shown and the first frame of the scene. Medians of N runs, the
// load average beside them.
//   NODE_PATH=build-web/node/node_modules node bench/web/start_timeline.cjs [-n N] DIST [DIST...]
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { serve, launch } = require('../../web/test/browser.cjs');

const argv = process.argv.slice(2);
let runs = 5;
if (argv[0] === '-n') { runs = +argv[1]; argv.splice(0, 2); }
if (!argv.length || !(runs > 0)) {
  console.error('usage: start_timeline.cjs [-n N] DIST [DIST...]');
  process.exit(2);
}
const dists = argv.map((d) => path.resolve(d));
async function once(url, bare) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'pt-timeline-'));
  const browser = await launch(profile);
  try {
    const p = await browser.newPage();
    await p.emulate({ viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true } });
    await p.goto(url);
    await p.waitForFunction(bare ? () => window.ptFirstFrame : () => Module.ptFirstFrame, { timeout: 120000 });
    return await p.evaluate((isBare) => {
      const wasm = performance.getEntriesByType('resource').find((e) => e.name.endsWith('.wasm'));
      return isBare ? { code: wasm && wasm.responseEnd, present: window.ptFirstFrame }
                    : { code: wasm && wasm.responseEnd, ready: Module.ptRuntimeReady, present: Module.ptFirstPresent,
                        scene: Module.ptFirstFrame };
    }, bare);
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

(async () => {
  const servers = await Promise.all(dists.map(serve));
  const pages = dists.map((d, i) => ({ name: path.relative(process.cwd(), d) || d,
                                       url: `http://127.0.0.1:${servers[i].address().port}/index.html` }));
  pages.push({ name: 'bare page', url: `http://127.0.0.1:${servers[0].address().port}/bench/index.html`, bare: true });
  const got = pages.map(() => []);
  const loads = [];
  for (let r = 0; r < runs; ++r) {
    loads.push(os.loadavg()[0]);
    for (let i = 0; i < pages.length; ++i) got[i].push(await once(pages[i].url, pages[i].bare));
  }
  servers.forEach((s) => s.close());
  const median = (a) => { const v = a.filter((x) => x !== undefined).sort((x, y) => x - y); return v.length ? v[v.length >> 1] : NaN; };
  const bare = median(got[pages.length - 1].map((t) => t.present));
  console.log(`medians of ${runs} runs, ms since navigation; load average ${loads.map((l) => l.toFixed(1)).join(' ')}`);
  console.log('page | code downloaded | runtime ready | first present (x bare) | scene drawn (x bare)');
  pages.forEach((pg, i) => {
    const m = (k) => median(got[i].map((t) => t[k]));
    const f = (v) => (Number.isNaN(v) ? '-' : v.toFixed(0));
    const x = (v) => (Number.isNaN(v) ? '' : ` (${(v / bare).toFixed(2)}x)`);
    console.log(`${pg.name} | ${f(m('code'))} | ${f(m('ready'))} | ${f(m('present'))}${x(m('present'))} | ` +
                `${f(m('scene'))}${x(m('scene'))}`);
  });
})().catch((e) => { console.error(e); process.exit(1); });
