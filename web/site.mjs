// What the build does to the site after bundling the page: the guides rendered from docs/ (so
// that they work offline), and the version stamp: the list of the site's files with a version
// from their contents, read by the service worker, and sw.js carrying that version, so that a
// browser sees a new build as a new worker.
//   node site.mjs SITE_DIR     stamps a site again (after a file of it changed)
import { createHash } from 'node:crypto';
import { cpSync, existsSync, mkdirSync, readdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { basename, join, relative } from 'node:path';
import { fileURLToPath } from 'node:url';
import { marked } from 'marked';

const DOCS = fileURLToPath(new URL('../docs/', import.meta.url));
const WORKER = fileURLToPath(new URL('./public/sw.js', import.meta.url));
const GUIDE_STYLE = `body { max-width: 52rem; margin: 0 auto; padding: 12px 20px 40px; font: 15px/1.5 system-ui, "DejaVu Sans", sans-serif; color: #1d2127; }
nav { margin-bottom: 12px; font-size: 13px; }
nav a { margin-right: 14px; }
img { max-width: 100%; }
code, pre { font-family: ui-monospace, "DejaVu Sans Mono", monospace; font-size: 13px; }
pre { background: #f5f6f8; border: 1px solid #c9ced6; border-radius: 4px; padding: 8px; overflow: auto; }
table { border-collapse: collapse; } th, td { border: 1px solid #c9ced6; padding: 3px 8px; text-align: left; vertical-align: top; }
h1 { font-size: 24px; } h2 { font-size: 19px; margin-top: 28px; } h3 { font-size: 16px; }`;

function escapeHtml(text) {
    return text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
}

// docs/NAME.md as guides/NAME.html, links between the guides kept.
export function writeGuides(site) {
    const dir = join(site, 'guides');
    mkdirSync(dir, { recursive: true });
    const names = readdirSync(DOCS).filter((n) => n.endsWith('.md')).sort();
    const titles = new Map();
    for (const name of names) {
        const text = readFileSync(join(DOCS, name), 'utf8');
        titles.set(name, /^# (.+)$/m.exec(text)?.[1] ?? basename(name, '.md'));
    }
    // The guides' pictures, where they point.
    if (existsSync(join(DOCS, 'images'))) cpSync(join(DOCS, 'images'), join(dir, 'images'), { recursive: true });
    for (const name of names) {
        const text = readFileSync(join(DOCS, name), 'utf8').replace(/\]\(([a-z-]+)\.md(#[^)]*)?\)/g, ']($1.html$2)');
        const links = names.map((n) => `<a href="${basename(n, '.md')}.html">${escapeHtml(titles.get(n))}</a>`).join('');
        const html = `<!doctype html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<meta http-equiv="Content-Security-Policy" content="default-src 'self'; style-src 'self' 'unsafe-inline'; img-src 'self' data:; script-src 'none'; object-src 'none'; base-uri 'self'">
<title>${escapeHtml(titles.get(name))} — Tarnik</title>
<link rel="icon" href="data:,">
<style>${GUIDE_STYLE}</style>
</head>
<body>
<nav aria-label="Guides"><a href="../">← Tarnik</a>${links}</nav>
<main>
${marked.parse(text)}
</main>
</body>
</html>
`;
        writeFileSync(join(dir, `${basename(name, '.md')}.html`), html);
    }
}

export function stampSite(site) {
    const files = [];
    const walk = (dir) => {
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
    const version = hash.digest('hex').slice(0, 16);
    writeFileSync(join(site, 'site-files.json'), JSON.stringify({ version, files }, null, 1));
    writeFileSync(join(site, 'sw.js'), readFileSync(WORKER, 'utf8').replace('__SITE_VERSION__', version));
    return version;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
    console.log(stampSite(process.argv[2]));
}
