// Plays the browser build in Debian's chromium, headless, through the DevTools protocol: a phone
// profile (landscape, touch, a high pixel ratio) and a desktop one. Each run opens the page with a QA
// driver script packed beside the content (?drive=NAME), waits for the game to quit and reads the
// driver's verdict from the page; any failed step, console error or uncaught exception fails the
// test. Screenshots of the menu, the store and a fight go to docs/web/.
//
// The same scripts then take the menu, the store, a fight and the skydive at 2400 x 1080, 1280 x 720
// and 2048 x 1536.
//
//   node web/test/run.mjs [--dir build-web] [--shots docs/web] [--profile phone|desktop|2400x1080|...]
import { spawn } from 'node:child_process';
import { existsSync, mkdirSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const option = (name, fallback) => {
  const i = process.argv.indexOf(name);
  return i > 0 ? process.argv[i + 1] : fallback;
};
const buildDir = path.resolve(root, option('--dir', 'build-web'));
const shotsDir = path.resolve(root, option('--shots', 'docs/web'));
const onlyProfile = option('--profile', null);

const profiles = {
  phone: { viewport: { width: 915, height: 412, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true, isLandscape: true } },
  desktop: { viewport: { width: 1280, height: 720, deviceScaleFactor: 1 } },
};

// The same pages at a phone's, a window's and a tablet's screen size (21:9, 16:9, 4:3), for pictures.
const sizes = {
  '2400x1080': { viewport: { width: 2400, height: 1080, deviceScaleFactor: 1, hasTouch: true, isLandscape: true } },
  '1280x720': { viewport: { width: 1280, height: 720, deviceScaleFactor: 1 } },
  '2048x1536': { viewport: { width: 2048, height: 1536, deviceScaleFactor: 1, hasTouch: true, isLandscape: true } },
};
const pictureRuns = [
  { drive: 'web/store_look', fresh: true, shots: { 'shot: menu': 'menu', 'shot: store': 'store' } },
  { drive: 'web/fight_touch', fresh: true, shots: { 'shot: fight': 'fight' } },
  { drive: 'web/skydive_look', fresh: true, shots: { 'shot: free-fall': 'free-fall', 'shot: parachute': 'parachute' } },
];

// What each profile plays, in order, in one browser profile (so the data kept by one run is there
// for the next after the page is opened again).
const runs = [
  { drive: 'startup_to_menu', fresh: true },
  { drive: 'web/purchase', fresh: true, note: 'a purchase, committed' },
  { drive: 'web/purchase_kept', note: 'the page opened again: the purchase is still there' },
  { drive: 'web/store_look', fresh: true, shots: { 'shot: menu': 'menu', 'shot: store': 'store' } },
  { drive: 'campaign_pause', fresh: true },
  { drive: 'web/fight_touch', fresh: true, shots: { 'shot: fight': 'fight' },
    note: 'level 1 through taps on the on-screen controls', frameTimes: true },
];

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      if (existsSync(candidate)) return candidate;
    }
  }
  throw new Error('chromium not found on PATH (set CHROMIUM to its path)');
}

function startServer() {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(root, 'web/serve.py'), '--dir', buildDir, '--port', '0'],
                         { stdio: ['ignore', 'pipe', 'inherit'] });
    server.stdout.on('data', (chunk) => {
      const match = /http:\/\/[\d.]+:(\d+)\//.exec(String(chunk));
      if (match) resolve({ server, base: `http://127.0.0.1:${match[1]}/` });
    });
    server.on('exit', (code) => reject(new Error(`the page server stopped (${code})`)));
  });
}

function browserArguments() {
  const args = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-first-run',
                '--disable-background-networking', '--disable-component-update', '--disable-sync', '--disable-quic',
                '--autoplay-policy=no-user-gesture-required'];
  // Chromium refuses to start as root with its sandbox; users are not root, so only then.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return args;
}

async function play(context, base, profile, run) {
  const page = await context.newPage();
  await page.emulate({ viewport: profile.viewport, userAgent: await page.browser().userAgent() });
  const problems = [];
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(`console error: ${message.text()}`);
  });
  page.on('pageerror', (error) => problems.push(`uncaught: ${error.message}`));
  const query = new URLSearchParams({ drive: run.drive });
  if (run.fresh) query.set('fresh', '1');
  const started = Date.now();
  await page.goto(`${base}?${query}`);
  const taken = new Set();
  let frames = '';
  for (;;) {
    const state = await page.evaluate(() => ({ exit: window.quarn.exitCode, lines: window.quarn.lines.slice(),
                                               frameTimes: window.quarn.frameTimes.slice() }));
    for (const [marker, name] of Object.entries(run.shots || {})) {
      if (!taken.has(marker) && state.lines.some((line) => line.includes(marker) && / ok/.test(line))) {
        taken.add(marker);
        await page.screenshot({ path: path.join(shotsDir, `${profile.name}-${name}.png`) });
      }
    }
    const verdict = state.lines.find((line) => line.startsWith('qa: '));
    if (verdict || state.exit !== undefined) {
      // The driver's verdict ends the run; the program may stay on its last frame after it.
      const failed = state.lines.filter((line) => / FAILED$|^  (expected|found):/.test(line));
      if (!verdict || !verdict.startsWith('qa: all') || (state.exit !== undefined && state.exit !== 0))
        problems.push(...failed, verdict || `the program ended (${state.exit}) without a verdict`);
      if (run.frameTimes) frames = describeFrames(state.frameTimes.slice(-240));
      await settleDataCopy(page);
      break;
    }
    if (Date.now() - started > 240000) {
      problems.push('the script did not finish within 240 s; its last lines:', ...state.lines.slice(-6));
      break;
    }
    await new Promise((resume) => setTimeout(resume, 250));
  }
  const seconds = ((Date.now() - started) / 1000).toFixed(1);
  await page.close();
  return { problems, seconds, frames };
}

// The median and 99th percentile of the page's frame spacing over the last frames of a fight.
function describeFrames(times) {
  if (!times.length) return '';
  const sorted = [...times].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))].toFixed(1);
  return `frame time over the fight's last ${sorted.length} frames: median ${at(0.5)} ms, 99th percentile ${at(0.99)} ms`;
}

// The data folder's copy into IndexedDB runs after the game quits: wait for it before the page goes.
async function settleDataCopy(page) {
  await page.waitForFunction(() => !window.quarn.copying, { timeout: 10000 }).catch(() => {});
}

async function main() {
  mkdirSync(shotsDir, { recursive: true });
  const { server, base } = await startServer();
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: 'new', args: browserArguments(),
                                           protocolTimeout: 120000 });
  let failures = 0;
  try {
    const plays = [...Object.entries(profiles).map(([name, profile]) => [name, profile, runs]),
                   ...Object.entries(sizes).map(([name, profile]) => [name, profile, pictureRuns])];
    for (const [name, profile, list] of plays) {
      if (onlyProfile && onlyProfile !== name) continue;
      const context = await browser.createBrowserContext();
      for (const run of list) {
        const { problems, seconds, frames } = await play(context, base, { ...profile, name }, run);
        const verdict = problems.length ? 'FAILED' : 'ok';
        console.log(`web-test ${name} ${run.drive}: ${verdict} (${seconds} s)${run.note ? ` - ${run.note}` : ''}`);
        for (const problem of problems) console.log(`  ${problem}`);
        if (frames) console.log(`  ${frames}`);
        failures += problems.length ? 1 : 0;
      }
      await context.close();
    }
  } finally {
    await browser.close();
    server.kill();
  }
  console.log(failures ? `web-test: ${failures} run(s) failed` : 'web-test: every run passed');
  process.exit(failures ? 1 : 0);
}

main().catch((error) => {
  console.error(`web-test: ${error.stack || error}`);
  process.exit(1);
});
