// The page offline and up to date: the service worker keeps the site for offline use, and when
// a new build has been fetched and has taken over, the page offers to reload into it.
export function watchForUpdates(offer: HTMLElement, button: HTMLButtonElement): void {
    if (!('serviceWorker' in navigator)) return;
    // A page that a worker already served sees a new one take over as an update; the first
    // visit's worker is no news.
    let served = navigator.serviceWorker.controller !== null;
    navigator.serviceWorker.addEventListener('controllerchange', () => {
        if (served) offer.hidden = false;
        served = true;
    });
    button.addEventListener('click', () => location.reload());
    navigator.serviceWorker.register('./sw.js').then((registration) => {
        // A page left open looks again when it is shown again.
        document.addEventListener('visibilitychange', () => {
            if (document.visibilityState === 'visible') registration.update().catch(() => undefined);
        });
    }).catch(() => undefined);
}
