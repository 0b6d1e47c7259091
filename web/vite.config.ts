// The page is built into build-wasm/site: a static site that any web server serves.
import { createHash } from 'node:crypto';
import { readdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { join, relative } from 'node:path';
import { defineConfig, Plugin } from 'vite';

const site = new URL('../build-wasm/site', import.meta.url).pathname;

// The list of the site's files, with a version from their contents, for the service worker.
function siteFiles(): Plugin {
    return {
        name: 'site-files',
        closeBundle() {
            const files: string[] = [];
            const walk = (dir: string) => {
                for (const name of readdirSync(dir)) {
                    const path = join(dir, name);
                    if (statSync(path).isDirectory()) walk(path);
                    else if (name !== 'site-files.json' && name !== 'sw.js') files.push(relative(site, path));
                }
            };
            walk(site);
            files.sort();
            const hash = createHash('sha256');
            for (const f of files) hash.update(f).update(readFileSync(join(site, f)));
            writeFileSync(join(site, 'site-files.json'),
                JSON.stringify({ version: hash.digest('hex').slice(0, 16), files }, null, 1));
        },
    };
}

export default defineConfig({
    base: './',
    build: {
        outDir: site,
        emptyOutDir: true,
        target: 'es2022',
        assetsInlineLimit: 0,
        chunkSizeWarningLimit: 1000,
    },
    server: { fs: { allow: ['..'] } },
    plugins: [siteFiles()],
});
