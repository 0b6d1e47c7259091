// Offline: every file of the site is cached at the first visit and served from the cache after,
// so the page works without a network. A new build brings a new list and a new cache.
const LIST = 'site-files.json';

async function cacheName() {
    const list = await (await fetch(LIST, { cache: 'no-store' })).json();
    return { name: `tarnik-${list.version}`, files: list.files };
}

self.addEventListener('install', (event) => {
    event.waitUntil((async () => {
        const { name, files } = await cacheName();
        const cache = await caches.open(name);
        await cache.addAll(['./', ...files]);
        await self.skipWaiting();
    })());
});

self.addEventListener('activate', (event) => {
    event.waitUntil((async () => {
        const keep = await caches.keys();
        const { name } = await cacheName().catch(() => ({ name: '' }));
        await Promise.all(keep.filter((k) => k.startsWith('tarnik-') && name && k !== name).map((k) => caches.delete(k)));
        await self.clients.claim();
    })());
});

self.addEventListener('fetch', (event) => {
    const request = event.request;
    if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
    event.respondWith((async () => {
        const cached = await caches.match(request, { ignoreSearch: true });
        if (cached) return cached;
        try {
            return await fetch(request);
        } catch (failure) {
            // Offline, and the address is a page of the site: the page itself.
            if (request.mode === 'navigate') {
                const page = await caches.match('./');
                if (page) return page;
            }
            throw failure;
        }
    })());
});
