// The browser smoke test. Serves the browser build, opens it in headless
// Chromium (Debian's, driven through playwright-core) with tests/web/
// smoke.txt as its automation script, and checks that:
//  - the game runs the script to its end and exits with 0;
//  - its picture matches the desktop's headless picture of the same script
//    within a small tolerance (two software renderers differ a little);
//  - touches sent through the browser paint at least one square;
//  - a file written to the persistent data folder is there on the next
//    visit (IndexedDB);
//  - a park open in edit mode is saved when the page is hidden, and the next
//    visit finds it though the game never quit (a tab closed mid-game).
// Prints the frame rate and the sizes of the served files.
//
// Usage: node tests/web/smoke.mjs GAME-FOLDER REFERENCE.png
// (scripts/web/smoke-test.sh makes the reference and runs this).
import { spawn } from 'node:child_process';
import { createRequire } from 'node:module';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

const require = createRequire(path.join(os.homedir(), '.cache/wildmere-web/node_modules/'));
const { chromium } = require('playwright-core');

const [gameFolder, referencePath] = process.argv.slice(2);
const here = path.dirname(new URL(import.meta.url).pathname);
const repository = path.resolve(here, '../..');
const kSize = { width: 640, height: 480 };
const kTimeoutMs = 10 * 60 * 1000;
// Mean channel difference (0..255) and share of pixels differing by more
// than kFarApart in any channel that the two pictures may show.
const kMaxMeanDifference = 6;
const kFarApart = 64;
const kMaxFarShare = 0.03;

function fail(message) {
  console.error('web smoke test: FAILED: ' + message);
  process.exitCode = 1;
}

// Starts scripts/web/serve.py on a free port; resolves to [process, address].
function serve(folder) {
  const server = spawn('python3', [path.join(repository, 'scripts/web/serve.py'), folder, '--port', '0'],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    server.stdout.on('data', (chunk) => {
      const match = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(String(chunk));
      if (match) resolve([server, match[0]]);
    });
    server.on('exit', (code) => reject(new Error('the server stopped with ' + code)));
  });
}

function chromiumArguments() {
  const args = ['--headless', '--disable-gpu', '--enable-unsafe-swiftshader', '--use-angle=swiftshader',
    '--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update',
    '--disable-sync'];
  if (process.geteuid() === 0) args.push('--no-sandbox');
  return args;
}

function which(program) {
  for (const folder of (process.env.PATH || '').split(':')) {
    const candidate = path.join(folder, program);
    if (fs.existsSync(candidate)) return candidate;
  }
  throw new Error(program + ' is not on PATH (scripts/web/setup.sh installs it)');
}

// Both pictures decoded by the browser itself; returns the differences.
async function comparePictures(page, webPng, desktopPng) {
  return page.evaluate(async ([a, b, farApart]) => {
    async function pixels(base64) {
      const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, 0, 0);
      return context.getImageData(0, 0, bitmap.width, bitmap.height);
    }
    const [web, desktop] = [await pixels(a), await pixels(b)];
    if (web.width !== desktop.width || web.height !== desktop.height) {
      return { error: `sizes differ: ${web.width}x${web.height} and ${desktop.width}x${desktop.height}` };
    }
    let total = 0;
    let far = 0;
    for (let i = 0; i < web.data.length; i += 4) {
      let worst = 0;
      for (let c = 0; c < 3; ++c) {
        const d = Math.abs(web.data[i + c] - desktop.data[i + c]);
        total += d;
        worst = Math.max(worst, d);
      }
      if (worst > farApart) ++far;
    }
    const count = web.data.length / 4;
    return { mean: total / (count * 3), farShare: far / count };
  }, [webPng.toString('base64'), desktopPng.toString('base64'), kFarApart]);
}

function readGameFile(page, file) {
  return page.evaluate((name) => {
    try { return Array.from(Module.FS.readFile(name)); } catch (e) { return null; }
  }, file).then((bytes) => (bytes ? Buffer.from(bytes) : null));
}

// A finger drawn across the middle of the board, through the browser's touch
// events (the page's own input path), a few frames per point.
async function touchTheBoard(page) {
  const client = await page.context().newCDPSession(page);
  const points = [[300, 250], [320, 255], [340, 260]];
  const touch = (type, [x, y]) => client.send('Input.dispatchTouchEvent',
    { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1 }] });
  await touch('touchStart', points[0]);
  for (const point of points) {
    await page.waitForTimeout(150);
    await touch('touchMove', point);
  }
  await page.waitForTimeout(150);
  await touch('touchEnd', points[points.length - 1]);
}

function paintedSquares(before, after) {
  const a = JSON.parse(before).paints;
  const b = JSON.parse(after).paints;
  let changed = 0;
  a.forEach((column, x) => column.forEach((paint, y) => { if (JSON.stringify(paint) !== JSON.stringify(b[x][y])) ++changed; }));
  return changed;
}

// Opens the page with an automation script given as text; resolves once
// the game has exited.
async function visit(page, address, name, script, extra = '') {
  await page.route('**/' + name, (route) => route.fulfill({ body: script, contentType: 'text/plain' }));
  await page.goto(`${address}wildmere.html?size=${kSize.width}x${kSize.height}&script=${name}${extra}`);
}

function waitForExit(page) {
  return page.waitForFunction(() => window.wildmereExit !== undefined, null, { timeout: kTimeoutMs, polling: 100 });
}

// One visit writes a file through the game into the persistent data folder;
// the next finds it there.
async function checkKeptAcrossVisits(page, address) {
  const kept = '/persistent/wildmere/smoke-kept.json';
  await visit(page, address, 'keep.txt', `dump ${kept}\nquit\n`);
  await waitForExit(page);
  await page.waitForFunction(() => Module.wildmereStorageIdle, null, { timeout: kTimeoutMs, polling: 100 });
  const written = await readGameFile(page, kept);
  await visit(page, address, 'check.txt', 'quit\n');
  await waitForExit(page);
  const found = await readGameFile(page, kept);
  if (!written) return fail('the game wrote nothing into the persistent data folder');
  if (!found || !found.equals(written)) return fail('the persistent data folder lost its file between visits');
  console.log('  the persistent data folder kept its file across visits');
}

function gameFolderEntries(page, folder) {
  return page.evaluate((name) => {
    try { return Module.FS.readdir(name).filter((entry) => entry !== '.' && entry !== '..'); } catch (e) { return []; }
  }, folder);
}

function waitForGameFile(page, file) {
  return page.waitForFunction((name) => { try { return !!Module.FS.analyzePath(name).exists; } catch (e) { return false; } },
    file, { timeout: kTimeoutMs, polling: 100 });
}

// The page as the browser leaves it when the tab goes to the background.
function hidePage(page) {
  return page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { value: true, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
}

// A new park from a template, switched to edit mode, then the page hidden
// while the game runs on: the park is in the persistent folder on the next
// visit.
async function checkSavedWhenHidden(page, address) {
  const parks = '/persistent/wildmere/SaveVeldra/Map';
  await visit(page, address, 'hide.txt', 'wait 90\ntap 594 434\nwait 30\ndump /editing.json\nwait 36000\n',
    '&args=--scene%20Game%20--template%20Prairie');
  await waitForGameFile(page, '/editing.json');
  const mode = JSON.parse((await readGameFile(page, '/editing.json')).toString()).mode;
  if (mode !== 'EditMode') return fail(`the mode button led to ${mode}, not to edit mode`);
  const before = await gameFolderEntries(page, parks);
  await hidePage(page);
  await page.waitForFunction(() => Module.wildmereStorageIdle, null, { timeout: kTimeoutMs, polling: 100 });
  await visit(page, address, 'look.txt', 'quit\n');
  await waitForExit(page);
  const after = await gameFolderEntries(page, parks);
  if (after.length <= before.length) return fail('hiding the page in edit mode saved no park');
  console.log('  hiding the page in edit mode saved the park: ' + after.filter((p) => !before.includes(p)).join(', '));
}

function reportSizes() {
  for (const name of ['wildmere.wasm', 'wildmere.data', 'wildmere.js', 'wildmere.html']) {
    const bytes = fs.readFileSync(path.join(gameFolder, name));
    console.log(`  ${name}: ${bytes.length} bytes, ${zlib.gzipSync(bytes, { level: 9 }).length} gzipped`);
  }
}

async function main() {
  const [server, address] = await serve(gameFolder);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'wildmere-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: which('chromium'), args: chromiumArguments(), headless: true,
    viewport: kSize, deviceScaleFactor: 1, hasTouch: true,
  });
  try {
    const page = await context.newPage();
    const log = [];
    page.on('pageerror', (error) => log.push('page error: ' + error.message));
    await visit(page, address, 'smoke.txt', fs.readFileSync(path.join(here, 'smoke.txt'), 'utf8'), '&args=--seed%205%20--scene%20Game');
    const started = Date.now();
    await waitForGameFile(page, '/smoke.png');
    const secondsToPicture = (Date.now() - started) / 1000;
    await touchTheBoard(page);
    await waitForExit(page);
    const exitCode = await page.evaluate(() => window.wildmereExit);
    const gameLog = await page.evaluate(() => window.wildmereLog);
    const summary = gameLog.find((line) => line.startsWith('Wildmere ')) || '';
    const frames = Number((/ran (\d+) frames/.exec(summary) || [])[1] || 0);
    const seconds = (Date.now() - started) / 1000;
    console.log(summary);
    console.log(`  ${frames} frames in ${seconds.toFixed(1)} s: ${(frames / seconds).toFixed(1)} frames per second` +
      ` (first picture after ${secondsToPicture.toFixed(1)} s)`);
    reportSizes();
    if (exitCode !== 0) fail(`the game exited with ${exitCode}:\n${gameLog.concat(log).join('\n')}`);

    const picture = await readGameFile(page, '/smoke.png');
    if (!picture) return fail('the game wrote no picture');
    fs.writeFileSync(path.join(path.dirname(referencePath), 'web-smoke.png'), picture);
    const difference = await comparePictures(page, picture, fs.readFileSync(referencePath));
    if (difference.error) fail(difference.error);
    else {
      console.log(`  picture against the desktop's: mean difference ${difference.mean.toFixed(2)},` +
        ` ${(difference.farShare * 100).toFixed(2)}% of pixels far apart`);
      if (difference.mean > kMaxMeanDifference || difference.farShare > kMaxFarShare) fail('the pictures differ');
    }
    const before = await readGameFile(page, '/smoke-before-touch.json');
    const after = await readGameFile(page, '/smoke-after-touch.json');
    if (!before || !after) return fail('the game wrote no state dumps');
    const painted = paintedSquares(before.toString(), after.toString());
    console.log(`  touches through the browser painted ${painted} squares`);
    if (painted === 0) fail('touches through the browser painted nothing');
    await checkKeptAcrossVisits(page, address);
    await checkSavedWhenHidden(page, address);
  } finally {
    await context.close();
    server.kill();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  if (!process.exitCode) console.log('web smoke test: passed');
}

main().catch((error) => fail(error.stack || String(error)));
