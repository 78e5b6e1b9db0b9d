// The system's chromium, headless, driven through its DevTools protocol (puppeteer-core), against the page
// served on 127.0.0.1: shared by the browser test and the goals script.
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import puppeteer from "puppeteer-core";
import { serve } from "./serve.mjs";

export function findChromium() {
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch {}
  }
  return null;
}

// A fresh profile each time, so IndexedDB starts empty; `viewport` as puppeteer takes it.
export async function openBrowser(dir, viewport) {
  const executablePath = findChromium();
  if (!executablePath) return null;
  const server = await serve(dir, 0);
  const profile = mkdtempSync(join(tmpdir(), "smileclinic-chromium-"));
  const args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    // WebGL2 on the CPU (SwiftShader) without a GPU; newer builds only allow it when asked.
    "--enable-unsafe-swiftshader", `--user-data-dir=${profile}`];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  // headless: false keeps puppeteer from adding its own headless flag: the one above is the browser's.
  const browser = await puppeteer.launch({ executablePath, headless: false, args, defaultViewport: viewport });
  const address = `http://127.0.0.1:${server.address().port}/`;
  const close = async () => {
    await browser.close();
    server.close();
    rmSync(profile, { recursive: true, force: true });
  };
  return { browser, address, close };
}
