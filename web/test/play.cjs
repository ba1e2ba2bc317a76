// The browser build played in headless Chromium at a phone's size (390 x 844, pixel ratio 3, touch):
// home, a drive and the win screen are shot and checked not blank; the win script plays to the win
// screen; the save survives a closed tab and a reload; a hostile save store is dropped or moved
// aside as a corrupt save; with the server gone the game opens again from the service worker's
// cache. Figures (transfer size, first frame against a bare page, frames per second) go to
// figures.json in the shots folder.
'use strict';
const http = require('http');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const puppeteer = require('puppeteer-core');

const dist = path.resolve(process.argv[2] || 'build-web/game/dist');
const shots = path.resolve(process.argv[3] || 'docs/web');
const SCRIPT = 'play_win_perfect.txt';
const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json',
                '.png': 'image/png', '.txt': 'text/plain' };

let failures = 0;
function check(ok, what) {
  console.log((ok ? 'ok   ' : 'FAIL ') + what);
  if (!ok) failures++;
}

function serve(root) {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    let rel = decodeURIComponent(url.pathname);
    if (rel.endsWith('/')) rel += 'index.html';
    const file = path.join(root, path.normalize(rel));
    if (!file.startsWith(root + path.sep)) { res.writeHead(403); res.end(); return; }
    fs.readFile(file, (err, body) => {
      if (err) { res.writeHead(404); res.end(); return; }
      res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                           'Cache-Control': 'no-cache' });
      res.end(body);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

async function waitFor(page, fn, what, timeoutMs = 120000, arg = null) {
  try {
    await page.waitForFunction(fn, { timeout: timeoutMs, polling: 100 }, arg);
    return true;
  } catch (e) {
    check(false, what + ' (timed out)');
    return false;
  }
}

// Shot of the page, saved, and measured in the page itself: the share of pixels away from the
// most common colour, and the number of distinct colours (a blank or one-colour frame has ~0).
async function shoot(page, name) {
  const png = await page.screenshot({ type: 'png' });
  fs.writeFileSync(path.join(shots, name), png);
  const stats = await page.evaluate(async (b64) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width; c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const d = g.getImageData(0, 0, c.width, c.height).data;
    const counts = new Map();
    for (let i = 0; i < d.length; i += 4 * 7) {
      const k = (d[i] >> 3) << 10 | (d[i + 1] >> 3) << 5 | (d[i + 2] >> 3);
      counts.set(k, (counts.get(k) || 0) + 1);
    }
    let top = 0, total = 0;
    for (const v of counts.values()) { total += v; top = Math.max(top, v); }
    return { width: c.width, height: c.height, colours: counts.size, varied: 1 - top / total };
  }, png.toString('base64'));
  check(stats.width === 1170 && stats.height === 2532 && stats.colours > 40 && stats.varied > 0.2,
        `${name}: ${stats.width}x${stats.height}, ${stats.colours} colours, ${(stats.varied * 100).toFixed(0)}% away from the main one`);
  return stats;
}

const snap = (page) => page.evaluate(() => window.ptSnapshot && window.ptSnapshot());

async function tap(page, x, y) {
  const cdp = await page.createCDPSession();
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y, id: 1 }] });
  await new Promise((r) => setTimeout(r, 400));  // a few frames at the software renderer's pace
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

async function openGame(browser, query, log) {
  const page = await browser.newPage();
  const ua = await (browser.browser ? browser.browser() : browser).userAgent();
  await page.emulate({ viewport: phone, userAgent: ua.replace('Headless', '') + ' Mobile' });
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push('page error: ' + e.message));
  await page.goto(`${base}/index.html${query}`);
  return page;
}

const inLobby = () => { const s = window.ptSnapshot && window.ptSnapshot(); return s && s.state === 'Lobby' &&
                        s.panels_on.includes('PanelStart') && Module.ptFrames > 60; };

let base;
(async () => {
  fs.mkdirSync(shots, { recursive: true });
  const server = await serve(dist);
  base = `http://127.0.0.1:${server.address().port}`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'pt-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                '--autoplay-policy=user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
                                           userDataDir: profile, args });
  const figures = { load_average: os.loadavg() };
  const log = [];
  try {
    // 1. The win script, in the page, on a fresh store: a drive on the way, the win screen at the end.
    let page = await openGame(browser, `?script=${SCRIPT}&seed=7`, log);
    if (await waitFor(page, () => { const s = window.ptSnapshot && window.ptSnapshot(); return s && s.state === 'Playing' &&
                                    s.combos.length >= 1; }, 'the script starts a drive'))
      await shoot(page, 'drive.png');
    if (await waitFor(page, () => Module.ptScriptResult !== undefined, 'the win script ends', 300000)) {
      const end = await page.evaluate(() => ({ code: Module.ptScriptResult, s: Module.ptScriptSnapshot }));
      check(end.code === 0, `the win script passes (exit ${end.code})`);
      check(end.s.state === 'GameWin' && end.s.panels_on.includes('PanelGameWin'), `it ends on the win screen (${end.s.state}, ${end.s.panels_on})`);
      await new Promise((r) => setTimeout(r, 1500));
      await shoot(page, 'win.png');
      figures.after_win = { MONEY: end.s.MONEY, LEVEL: end.s.LEVEL };
    }
    const won = figures.after_win || {};
    // 2. Closed right after the win: a new tab finds the money and the level.
    await waitFor(page, () => (Module.ptSaveWrites || 0) > 0, 'the save reaches IndexedDB', 20000);
    await page.close();
    page = await openGame(browser, '', log);
    if (await waitFor(page, inLobby, 'the game opens on the home screen again')) {
      const s = await snap(page);
      check(s.MONEY === won.MONEY && s.LEVEL === won.LEVEL,
            `a closed tab keeps money and level (${s.MONEY}, ${s.LEVEL}; after the win ${won.MONEY}, ${won.LEVEL})`);
    }
    // 4. Reload: the same money and level.
    await page.reload();
    if (await waitFor(page, inLobby, 'the game opens after a reload')) {
      const s = await snap(page);
      check(s.MONEY === won.MONEY && s.LEVEL === won.LEVEL, `a reload keeps money and level (${s.MONEY}, ${s.LEVEL})`);
    }
    // 5. A first visit in a fresh profile (the script's own clock is not in its save): the home
    // screen, START by touch, then frames per second during the drive.
    const fresh = await browser.createBrowserContext();
    const p2 = await openGame(fresh, '', log);
    if (await waitFor(p2, inLobby, 'a first visit opens on the home screen')) {
      await new Promise((r) => setTimeout(r, 1500));  // the panels' slide-in
      await shoot(p2, 'home.png');
    }
    await tap(p2, 195, 775);  // START on a first visit
    if (await waitFor(p2, () => window.ptSnapshot().state === 'Playing', 'a touch on START starts the level', 20000)) {
      const f0 = await p2.evaluate(() => [Module.ptFrames, performance.now()]);
      await new Promise((r) => setTimeout(r, 5000));
      const f1 = await p2.evaluate(() => [Module.ptFrames, performance.now()]);
      figures.fps_play = +((f1[0] - f0[0]) / ((f1[1] - f0[1]) / 1000)).toFixed(1);
      figures.load_average_play = os.loadavg();
      console.log(`fps during play at 390x844 (dpr 3): ${figures.fps_play}`);
    }
    await fresh.close();

    // 6. Offline: with the server gone the service worker's cache opens the game.
    await waitFor(page, async () => !!(await navigator.serviceWorker.ready) && !!navigator.serviceWorker.controller &&
                  (await caches.keys()).length > 0, 'the service worker controls the page');
    await new Promise((r) => server.close(r));
    server.closeAllConnections && server.closeAllConnections();
    await page.reload();
    if (await waitFor(page, inLobby, 'the game opens with no network')) {
      const s = await snap(page);
      check(s.MONEY === won.MONEY, `offline it has the saved money (${s.MONEY})`);
    }
    // 7. A hostile store: an entry outside the data folder, one of the wrong shape, and a save file
    // that is not JSON. The game opens, the file is moved aside, the others dropped.
    await page.evaluate(() => new Promise((resolve, reject) => {
      const req = indexedDB.open('/data', 21);
      req.onsuccess = () => {
        const tx = req.result.transaction(['FILE_DATA'], 'readwrite');
        const st = tx.objectStore('FILE_DATA');
        const t = new Date();
        st.put({ timestamp: t, mode: 33206, contents: new TextEncoder().encode('{"x":1}') }, '/content/levels.json');
        st.put({ timestamp: t, mode: 33206, contents: 42 }, '/data/odd.bin');
        st.put({ timestamp: t, mode: 33206, contents: '{ this is not json' }, '/data/prefs.json');
        st.put({ timestamp: 'yesterday', mode: 'x' }, '/data/../escape');
        tx.oncomplete = () => { req.result.close(); resolve(); };
        tx.onerror = () => reject(tx.error);
      };
      req.onerror = () => reject(req.error);
    }));
    log.length = 0;
    await page.reload();
    if (await waitFor(page, inLobby, 'the game opens on a hostile store')) {
      const files = await page.evaluate(() => FS.readdir('/data'));
      check(files.some((f) => f.startsWith('prefs.json.corrupt-')), `the unreadable save is moved aside (${files.join(' ')})`);
      check(!files.includes('odd.bin'), 'the entry of the wrong shape is dropped');
      const content = await page.evaluate(() => FS.readFile('/content/levels.json', { encoding: 'utf8' }).length);
      check(content > 100, 'the entry outside the data folder did not reach the content');
      check(log.filter((l) => l.includes('dropped a malformed stored entry')).length === 3,
            'each dropped entry has its line');
    }
    await page.close();

    // 8. Figures: compressed transfer, and the first drawn frame against the bare page.
    const gz = (f) => zlib.gzipSync(fs.readFileSync(path.join(dist, f)), { level: 9 }).length;
    const br = (f) => zlib.brotliCompressSync(fs.readFileSync(path.join(dist, f))).length;
    const parts = ['perfect-torque.wasm', 'content.data', 'perfect-torque.js', 'content.js'];
    figures.transfer = Object.fromEntries(parts.map((f) => [f, { raw: fs.statSync(path.join(dist, f)).size, gzip: gz(f), brotli: br(f) }]));
    figures.transfer.total_gzip = parts.reduce((a, f) => a + figures.transfer[f].gzip, 0);
    figures.transfer.total_brotli = parts.reduce((a, f) => a + figures.transfer[f].brotli, 0);
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  await firstFrames(figures);
  fs.writeFileSync(path.join(shots, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
  if (failures) {
    console.log('--- page log ---\n' + log.slice(-40).join('\n'));
    console.log(`${failures} check(s) failed`);
    process.exit(1);
  }
  console.log('all browser checks passed');
})().catch((e) => { console.error(e); process.exit(1); });

// Time from navigation to the first frame shown (and, for the game, the first its scene drew), game
// and bare page alternating, each on a fresh profile (nothing cached), five times each; medians.
async function firstFrames(figures) {
  const server = await serve(dist);
  const url = `http://127.0.0.1:${server.address().port}`;
  const runs = { game: [], game_scene: [], bare: [] };
  for (let i = 0; i < 5; ++i) {
    for (const [name, page] of [['game', '/index.html'], ['bare', '/bench/index.html']]) {
      const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'pt-chromium-'));
      const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                    '--disable-component-update', '--disable-sync', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
      if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
      const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
                                               headless: true, userDataDir: profile, args });
      try {
        const p = await browser.newPage();
        await p.emulate({ viewport: phone });
        await p.goto(url + page);
        if (name === 'game') {
          await p.waitForFunction(() => Module.ptFirstFrame, { timeout: 120000 });
          const t = await p.evaluate(() => [Module.ptFirstPresent, Module.ptFirstFrame]);
          runs.game.push(t[0]);
          runs.game_scene.push(t[1]);
        } else {
          await p.waitForFunction(() => window.ptFirstFrame, { timeout: 120000 });
          runs.bare.push(await p.evaluate(() => window.ptFirstFrame));
        }
      } finally {
        await browser.close();
        fs.rmSync(profile, { recursive: true, force: true });
      }
    }
  }
  await new Promise((r) => server.close(r));
  const median = (a) => a.slice().sort((x, y) => x - y)[a.length >> 1];
  const ff = figures.first_frame_ms = { game: +median(runs.game).toFixed(0), game_scene: +median(runs.game_scene).toFixed(0),
                                        bare: +median(runs.bare).toFixed(0), runs, load_average: os.loadavg() };
  ff.ratio = +(ff.game / ff.bare).toFixed(2);
  ff.ratio_scene = +(ff.game_scene / ff.bare).toFixed(2);
  console.log(`first presented frame: game ${ff.game} ms (x${ff.ratio}), its scene drawn ${ff.game_scene} ms ` +
              `(x${ff.ratio_scene}), bare page ${ff.bare} ms`);
}
