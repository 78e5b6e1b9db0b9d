// Prints the browser build's goals as measured on this machine (figures, not a pass/fail test): the page's
// compressed transfer, the first frame after the page starts loading in headless chromium, and the frame
// rate beside the desktop window build's. Usage: node web/goals.mjs BUILD_DIR [DESKTOP_FPS]
import { openBrowser } from "./browser.mjs";

const [dir = "build/web/app", desktopFps] = process.argv.slice(2);
const session = await openBrowser(dir, { width: 450, height: 800, deviceScaleFactor: 1 });
if (!session) {
  console.log("goals: SKIPPED: no chromium on this machine");
  process.exit(0);
}
const { browser, address, close } = session;
try {
  const loads = [];
  for (let run = 0; run < 3; ++run) {
    const page = await browser.newPage();
    const cdp = await page.createCDPSession();
    await cdp.send("Network.enable");
    await cdp.send("Network.setCacheDisabled", { cacheDisabled: true });
    let bytes = 0;
    cdp.on("Network.loadingFinished", (e) => { bytes += e.encodedDataLength; });
    await page.goto(address, { waitUntil: "load" });
    await page.waitForFunction("Module.firstFrameAt !== undefined", { timeout: 30000 });
    loads.push({ bytes, firstFrame: await page.evaluate("Module.firstFrameAt") });
    if (run < 2) await page.close();
  }
  const page = (await browser.pages()).at(-1);
  // Frames the game drew in 10 s of the splash scenes and the menu.
  const start = await page.evaluate("Module.gameState.frames");
  await new Promise((r) => setTimeout(r, 10000));
  const fps = ((await page.evaluate("Module.gameState.frames")) - start) / 10;

  const mb = loads[0].bytes / 1e6;
  const firstFrames = loads.map((l) => l.firstFrame).sort((a, b) => a - b);
  console.log(`goal: total transfer ${mb.toFixed(2)} MB compressed (gzip) of 3 MB allowed: ${mb <= 3 ? "met" : "NOT met"}`);
  console.log(`goal: first frame ${firstFrames[1].toFixed(0)} ms after the page starts loading (median of 3 loads: ` +
              `${firstFrames.map((t) => t.toFixed(0)).join(", ")} ms) of 1000 ms allowed: ` +
              `${firstFrames[1] <= 1000 ? "met" : "NOT met"}`);
  if (desktopFps) {
    const ratio = fps / Number(desktopFps);
    console.log(`goal: frame rate ${fps.toFixed(1)} fps in headless chromium (450x800) against ${Number(desktopFps).toFixed(1)} fps ` +
                `of the desktop window build: ${(100 * ratio).toFixed(0)} %, within 20 %: ${ratio >= 0.8 ? "met" : "NOT met"}`);
  } else {
    console.log(`goal: frame rate ${fps.toFixed(1)} fps in headless chromium (450x800); no desktop figure given`);
  }
} finally {
  await close();
}
