// The page's texts in English or Polish. English is the key: t() answers the text in the
// language in use, %1 to %9 replaced by the arguments. The Polish comes from the catalog the
// desktop's translator reads too (translations/tarnik_pl.ts), turned into texts_pl.json by the
// build. The static page is translated once at the start: every text of an element and its
// title, aria-label and placeholder, except inside translate="no".
import polish from './texts_pl.json';

export type Language = 'en' | 'pl';
export const LANGUAGES: { code: Language; name: string }[] = [
    { code: 'en', name: 'English' },
    { code: 'pl', name: 'Polski' },
];
const STORAGE_KEY = 'tarnik-language';
const ATTRIBUTES = ['title', 'aria-label', 'placeholder'];

let current: Language = 'en';
const catalog = polish as Record<string, string>;

export function language(): Language {
    return current;
}

export function setLanguage(code: Language): void {
    current = code;
    if (typeof document !== 'undefined') document.documentElement.lang = code; // not in a worker
}

export function t(english: string, ...args: (string | number)[]): string {
    const text = current === 'pl' ? catalog[english] ?? english : english;
    return text.replace(/%([1-9])/g, (whole, n: string) => {
        const value = args[Number(n) - 1];
        return value === undefined ? whole : String(value);
    });
}

// The language chosen on this page before, else the browser's first of ours, else English.
export function chosenLanguage(preferred: readonly string[]): Language {
    try {
        const kept = localStorage.getItem(STORAGE_KEY);
        if (kept === 'en' || kept === 'pl') return kept;
    } catch {
        // no storage: the browser's languages decide
    }
    for (const tag of preferred) {
        const code = tag.toLowerCase().split('-')[0];
        if (code === 'en' || code === 'pl') return code;
    }
    return 'en';
}

export function keepLanguage(code: Language): void {
    try {
        localStorage.setItem(STORAGE_KEY, code);
    } catch {
        // not kept: the next visit follows the browser again
    }
}

export function translatePage(root: Element): void {
    if (current === 'en') return;
    const walk = (element: Element) => {
        if (element.getAttribute('translate') === 'no') return;
        for (const name of ATTRIBUTES) {
            const value = element.getAttribute(name);
            if (value) element.setAttribute(name, t(value));
        }
        for (const node of Array.from(element.childNodes)) {
            if (node.nodeType === Node.TEXT_NODE) {
                const text = node.textContent ?? '';
                const key = text.trim();
                if (key) node.textContent = text.replace(key, t(key));
            } else if (node instanceof Element) {
                walk(node);
            }
        }
    };
    walk(root);
}
