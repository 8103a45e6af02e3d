// Lays out the scenes of bench/peers.py with d3-cloud and wordcloud2.js in
// headless Chromium and prints one JSON line per run: program, scene, words
// placed, milliseconds. Started by bench/peers.py, which installs the npm
// packages beside this file's copy.
//
// node browser_peers.js SCENES_JSON PICTURE_FOLDER CHROMIUM USER_DATA_FOLDER
"use strict";

const fs = require("fs");
const path = require("path");
const puppeteer = require("puppeteer-core");

const [scenesFile, pictureFolder, chromium, userData] = process.argv.slice(2);
const job = JSON.parse(fs.readFileSync(scenesFile, "utf8"));

// Runs in the page: one layout, its count, time and picture.
async function layOut(program, scene, picture) {
    const canvas = document.createElement("canvas");
    canvas.width = scene.width;
    canvas.height = scene.height;
    const context = canvas.getContext("2d");
    context.fillStyle = "white";
    context.fillRect(0, 0, canvas.width, canvas.height);
    const words = scene.words.map(([text, size]) => ({text, size}));
    if (program === "d3-cloud") {
        const start = performance.now();
        const placed = await new Promise((done) => {
            d3.layout.cloud()
                .size([scene.width, scene.height])
                .words(words)
                .padding(1)
                .rotate(0)
                .font(scene.font)
                .fontSize((d) => d.size)
                .on("end", (tags) => done(tags))
                .start();
        });
        const ms = performance.now() - start;
        if (picture) {
            context.fillStyle = "black";
            context.textAlign = "center";
            for (const d of placed) {
                context.font = `${d.size}px "${scene.font}"`;
                context.fillText(d.text, d.x + scene.width / 2, d.y + scene.height / 2);
            }
        }
        return {placed: placed.length, ms, png: picture ? canvas.toDataURL("image/png") : null};
    }
    // wordcloud2.js at its densest grid (4 pixels, its smallest).
    let placed = 0;
    const start = performance.now();
    await new Promise((done) => {
        canvas.addEventListener("wordclouddrawn", (e) => {
            if (e.detail.drawn) placed += 1;
        });
        canvas.addEventListener("wordcloudstop", () => done());
        WordCloud(canvas, {
            list: scene.words,
            gridSize: 4,
            weightFactor: 1,
            fontFamily: scene.font,
            color: "black",
            backgroundColor: "white",
            rotateRatio: 0,
            shuffle: false,
            drawOutOfBound: false,
            shrinkToFit: false,
            wait: 0,
            abortThreshold: 0,
        });
    });
    const ms = performance.now() - start;
    return {placed, ms, png: picture ? canvas.toDataURL("image/png") : null};
}

async function main() {
    const args = [
        "--headless",
        "--disable-gpu",
        "--no-first-run",
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-sync",
        `--user-data-dir=${userData}`,
    ];
    if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
    const browser = await puppeteer.launch({executablePath: chromium, args, headless: true});
    try {
        const page = await browser.newPage();
        await page.setContent("<!DOCTYPE html><html><body></body></html>");
        const modules = path.join(__dirname, "node_modules");
        await page.addScriptTag({path: path.join(modules, "d3-cloud/build/d3.layout.cloud.js")});
        await page.addScriptTag({path: path.join(modules, "wordcloud/src/wordcloud2.js")});
        // The font must be ready before the first word is measured.
        await page.evaluate(async (font) => {
            await document.fonts.load(`16px "${font}"`);
        }, job.scenes[0].font);
        for (const scene of job.scenes) {
            for (const program of ["d3-cloud", "wordcloud2.js"]) {
                for (let run = 0; run < job.runs; ++run) {
                    const result = await page.evaluate(layOut, program, scene, run === 0);
                    if (result.png) {
                        const file = path.join(pictureFolder, `${program}-${scene.name}.png`);
                        fs.writeFileSync(file, Buffer.from(result.png.split(",")[1], "base64"));
                    }
                    console.log(JSON.stringify({
                        program,
                        scene: scene.name,
                        placed: result.placed,
                        ms: result.ms,
                    }));
                }
            }
        }
    } finally {
        await browser.close();
    }
}

main().catch((error) => {
    console.error(error);
    process.exit(1);
});
