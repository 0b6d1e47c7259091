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

self.addEventListener('fetch', (event) => {
    const request = event.request;
    if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
    event.respondWith((async () => {
        const cache = await caches.open(CACHE);
        const cached = await cache.match(request, { ignoreSearch: true });
        if (cached) return cached;
        try {
            return await fetch(request);
        } catch (failure) {
            // Offline, and the address is a page of the site: the page itself.
            if (request.mode === 'navigate') {
                const page = await cache.match('./');
                if (page) return page;
            }
            throw failure;
        }
    })());
});
