// The page is built into build-wasm/site: a static site that any web server serves. After the
// bundle, the guides are rendered from docs/ and the site is stamped with its version.
import { defineConfig, Plugin } from 'vite';
import { stampSite, writeGuides } from './site.mjs';

const site = new URL('../build-wasm/site', import.meta.url).pathname;

function guidesAndStamp(): Plugin {
    return {
        name: 'guides-and-stamp',
        closeBundle() {
            writeGuides(site);
            stampSite(site);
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
    worker: { format: 'es' },
    server: { fs: { allow: ['..'] } },
    plugins: [guidesAndStamp()],
});
