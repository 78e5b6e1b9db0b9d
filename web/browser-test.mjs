// The browser test: the page reaches the menu, a touch on PLAY starts the level, the autoplay player
// (?autoplay=1) completes a level, and after a reload the saved level and coins are still there.
// Usage: node web/browser-test.mjs BUILD_DIR [SHOTS_DIR]. Exit 0 passed (or skipped without a browser), 1 failed.
import { openBrowser } from "./browser.mjs";

const [dir = "build/web/app", shots] = process.argv.slice(2);
// A phone held upright, touch only.
const phone = { width: 405, height: 720, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

function fail(message) {
  console.error(`browser test: FAILED: ${message}`);
  process.exitCode = 1;
  throw new Error(message);
}

async function load(page, url, log) {
  await page.goto(url, { waitUntil: "load" });
  await page.waitForFunction("Module.firstFrameAt !== undefined", { timeout: 30000 })
    .catch(() => fail(`no first frame of ${url}; the page said:\n${log.join("\n")}`));
}

// The states of emscripten's OpenAL contexts (Web Audio underneath): "running", "suspended".
async function sound(page) {
  return page.evaluate(() => typeof AL === "undefined" ? [] : Object.values(AL.contexts).map((c) => c.audioCtx.state));
}

async function state(page) {
  return page.evaluate("Module.gameState");
}

async function waitFor(page, what, test, seconds, log) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    const s = await state(page);
    if (s && test(s)) return s;
    await new Promise((r) => setTimeout(r, 200));
  }
  fail(`${what} did not happen within ${seconds} s (last state ${JSON.stringify(await state(page))});` +
       ` the page said:\n${log.slice(-20).join("\n")}`);
}

// Every write has reached IndexedDB: no copy running and none asked for.
async function stored(page) {
  await page.waitForFunction("Module.webStorage && !Module.webStorage.busy && !Module.webStorage.again",
    { timeout: 10000 });
}

const session = await openBrowser(dir, phone);
if (!session) {
  console.log("browser test: SKIPPED: no chromium on this machine (scripts/install-web-deps could not install it)");
  process.exit(0);
}
const { browser, address, close } = session;
try {
  const page = await browser.newPage();
  const log = [];
  page.on("console", (m) => log.push(m.text()));
  page.on("pageerror", (e) => log.push(`page error: ${e.message}`));

  // The menu, by the splash scenes a player sees, then a finger on PLAY.
  await load(page, address, log);
  const canvas = await page.$eval("#canvas", (c) => { const r = c.getBoundingClientRect(); return [r.left, r.top]; });
  const touch = (at) => page.touchscreen.tap(canvas[0] + at[0], canvas[1] + at[1]);
  // A first start asks the player's name: a touch on the field, the name typed, a touch on OK.
  const first = await waitFor(page, "the menu", (s) => s.play || s.nameField, 60, log);
  if (first.nameField) {
    await touch(first.nameField);
    await new Promise((r) => setTimeout(r, 300));
    // Two letters from a keyboard, the last as a phone's on-screen keyboard types: into the page's text
    // element, with no key event that names it.
    await page.keyboard.type("An", { delay: 50 });
    await page.keyboard.sendCharacter("n");
    await new Promise((r) => setTimeout(r, 300));
    await touch((await state(page)).nameOk);
  }
  const menu = await waitFor(page, "the menu", (s) => s.play, 30, log);
  if (shots) await page.screenshot({ path: `${shots}/web-menu.png` });
  await touch(menu.play);
  await waitFor(page, "the level after the touch on PLAY", (s) => s.playing, 30, log);
  const playing = await sound(page);
  if (playing.length === 0 || playing.some((s) => s !== "running"))
    fail(`the sound did not start with the first touches: ${JSON.stringify(playing)}`);
  await new Promise((r) => setTimeout(r, 1500));
  if (shots) await page.screenshot({ path: `${shots}/web-level.png` });
  // Escape is the back key: it pauses the level, and on the pause panel it resumes.
  await page.keyboard.press("Escape");
  await waitFor(page, "the pause panel after Escape", (s) => s.paused, 10, log);
  await page.keyboard.press("Escape");
  await waitFor(page, "the level again after a second Escape", (s) => !s.paused && s.playing, 10, log);
  console.log(`browser test: menu reached, PLAY touched, level ${menu.level} started; Escape paused and resumed it`);

  // The autoplay player plays the saved level to its end through the same page.
  log.length = 0;
  await load(page, `${address}?autoplay=1`, log);
  await page.waitForFunction("Module.gameEnded === true", { timeout: 240000 })
    .catch(() => fail(`the autoplay run did not end; the page said:\n${log.slice(-20).join("\n")}`));
  const played = log.find((line) => /^level \d+ (complete|failed)/.test(line));
  if (!played || !played.includes("complete")) fail(`the autoplay player did not complete a level:\n${log.join("\n")}`);
  console.log(`browser test: autoplay: ${played}`);
  await stored(page);
  const saved = await state(page);
  if (!(saved.level > menu.level && saved.coins > menu.coins))
    fail(`the completed level was not saved: before ${JSON.stringify(menu)}, after ${JSON.stringify(saved)}`);

  // A reload starts from IndexedDB alone.
  log.length = 0;
  await page.reload({ waitUntil: "load" });
  await page.waitForFunction("Module.firstFrameAt !== undefined", { timeout: 30000 });
  const reloaded = await waitFor(page, "the state after the reload", (s) => s.level > 0, 30, log);
  if (reloaded.player !== "Ann") fail(`the name typed at the first start is ${JSON.stringify(reloaded.player)}, not "Ann"`);
  if (reloaded.level !== saved.level || reloaded.coins !== saved.coins)
    fail(`the reload lost progress: saved level ${saved.level} with ${saved.coins} coins, ` +
         `reloaded level ${reloaded.level} with ${reloaded.coins} coins`);
  console.log(`browser test: after the reload: ${reloaded.player}, level ${reloaded.level}, ${reloaded.coins} coins, as saved`);

  // The page in the background: no frames (the game and its sound stand still) until it is shown again.
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, "hidden", { value: h, configurable: true });
    Object.defineProperty(document, "visibilityState", { value: h ? "hidden" : "visible", configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
  await page.touchscreen.tap(canvas[0] + 10, canvas[1] + 10); // a touch after the reload starts the sound
  await page.waitForFunction(() => Object.values(AL.contexts).every((c) => c.audioCtx.state === "running"),
    { timeout: 5000 }).catch(() => fail("the sound did not start with a touch after the reload"));
  await setHidden(true);
  await new Promise((r) => setTimeout(r, 300));
  const hiddenAt = (await state(page)).frames;
  const hiddenSound = await sound(page);
  await new Promise((r) => setTimeout(r, 1000));
  const stillHidden = (await state(page)).frames;
  await setHidden(false);
  await new Promise((r) => setTimeout(r, 1000));
  const shownAgain = (await state(page)).frames;
  const shownSound = await sound(page);
  if (hiddenSound.some((s) => s !== "suspended")) fail(`the sound went on while hidden: ${JSON.stringify(hiddenSound)}`);
  if (shownSound.some((s) => s !== "running")) fail(`the sound did not come back: ${JSON.stringify(shownSound)}`);
  if (stillHidden !== hiddenAt) fail(`the game ran ${stillHidden - hiddenAt} frames while the page was hidden`);
  if (!(shownAgain > stillHidden)) fail("the game did not go on when the page was shown again");
  console.log("browser test: hidden, the game and its sound stood still; shown again, both went on");
  console.log("browser test: passed");
} catch (e) {
  if (!process.exitCode) console.error(`browser test: FAILED: ${e.message}`);
  process.exitCode = 1;
} finally {
  await close();
}
