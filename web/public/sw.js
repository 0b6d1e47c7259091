// Offline: every file of the site is cached at the first visit and served from the cache after,
// so the page works without a network. Each build stamps its own version here, so that the
// browser sees a new build as a new worker: it caches the new files, takes over at once and
// drops the old cache; the page then offers to reload.
const VERSION = '__SITE_VERSION__';
const CACHE = `tarnik-${VERSION}`;
const LIST = 'site-files.json';

self.addEventListener('install', (event) => {
    event.waitUntil((async () => {
        const list = await (await fetch(LIST, { cache: 'no-store' })).json();
        const cache = await caches.open(CACHE);
        await cache.addAll(['./', ...list.files].map((f) => new Request(f, { cache: 'no-store' })));
        await self.skipWaiting();
    })());
});

self.addEventListener('activate', (event) => {
    event.waitUntil((async () => {
        const names = await caches.keys();
        await Promise.all(names.filter((n) => n.startsWith('tarnik-') && n !== CACHE).map((n) => caches.delete(n)));
        await self.clients.claim();
    })());
});

// The page reaches a real board through a worker that shares memory with it, which browsers
// allow only to a page isolated from other sites' windows: a static host that cannot send
// these headers gets them from here, from the second visit on.
function isolated(response) {
    if (response.type === 'opaque' || response.headers.has('Cross-Origin-Embedder-Policy')) return response;
    const headers = new Headers(response.headers);
    headers.set('Cross-Origin-Opener-Policy', 'same-origin');
    headers.set('Cross-Origin-Embedder-Policy', 'require-corp');
    return new Response(response.body, { status: response.status, statusText: response.statusText, headers });
}

self.addEventListener('fetch', (event) => {
    const request = event.request;
    if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
    event.respondWith((async () => {
        const cache = await caches.open(CACHE);
        const cached = await cache.match(request, { ignoreSearch: true });
        if (cached) return isolated(cached);
        try {
            return isolated(await fetch(request));
        } catch (failure) {
            // Offline, and the address is a page of the site: the page itself.
            if (request.mode === 'navigate') {
                const page = await cache.match('./');
                if (page) return isolated(page);
            }
            throw failure;
        }
    })());
});
