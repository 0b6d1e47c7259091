// The student's programs, kept in the browser (IndexedDB): every edit is written as it is
// made, so that nothing typed is lost to a reload, a closed tab or a failure of the engine. Where the browser gives the page no
// IndexedDB (a private window, a locked-down browser) they are kept in memory for the visit.
export interface Program {
    id: string;
    name: string; // a file name ending in .asm
    text: string;
    updated: number;
    breakpoints?: { line: number; enabled: boolean }[]; // kept with the file, by its lines
}

const DATABASE = 'tarnik';
const PROGRAMS = 'programs';
const SETTINGS = 'settings';
// How long the browser may take to open the database before the page goes on without it.
const OPEN_WAIT_MS = 3000;

export interface Store {
    // Whether what is saved outlives the visit.
    readonly keeps: boolean;
    programs(): Promise<Program[]>;
    save(program: Program): Promise<unknown>;
    remove(id: string): Promise<unknown>;
    setting<T>(key: string): Promise<T | undefined>;
    setSetting(key: string, value: unknown): Promise<unknown>;
}

function request<T>(r: IDBRequest<T>): Promise<T> {
    return new Promise((resolve, reject) => {
        r.onsuccess = () => resolve(r.result);
        r.onerror = () => reject(r.error);
    });
}

function byName(programs: Program[]): Program[] {
    return programs.sort((a, b) => a.name.localeCompare(b.name));
}

class IndexedStore implements Store {
    readonly keeps = true;

    constructor(private readonly db: IDBDatabase) {}

    private store(name: string, mode: IDBTransactionMode): IDBObjectStore {
        return this.db.transaction(name, mode).objectStore(name);
    }

    async programs(): Promise<Program[]> {
        return byName(await request(this.store(PROGRAMS, 'readonly').getAll() as IDBRequest<Program[]>));
    }

    save(program: Program): Promise<IDBValidKey> {
        return request(this.store(PROGRAMS, 'readwrite').put(program));
    }

    remove(id: string): Promise<undefined> {
        return request(this.store(PROGRAMS, 'readwrite').delete(id));
    }

    async setting<T>(key: string): Promise<T | undefined> {
        return (await request(this.store(SETTINGS, 'readonly').get(key))) as T | undefined;
    }

    setSetting(key: string, value: unknown): Promise<IDBValidKey> {
        return request(this.store(SETTINGS, 'readwrite').put(value, key));
    }
}

class MemoryStore implements Store {
    readonly keeps = false;
    private readonly saved = new Map<string, Program>();
    private readonly settings = new Map<string, unknown>();

    async programs(): Promise<Program[]> {
        return byName([...this.saved.values()].map((p) => ({ ...p })));
    }

    async save(program: Program): Promise<void> {
        this.saved.set(program.id, { ...program });
    }

    async remove(id: string): Promise<void> {
        this.saved.delete(id);
    }

    async setting<T>(key: string): Promise<T | undefined> {
        return this.settings.get(key) as T | undefined;
    }

    async setSetting(key: string, value: unknown): Promise<void> {
        this.settings.set(key, value);
    }
}

// The browser's database, or memory when there is none to be had.
export async function openStore(): Promise<Store> {
    try {
        const opening = indexedDB.open(DATABASE, 1);
        opening.onupgradeneeded = () => {
            opening.result.createObjectStore(PROGRAMS, { keyPath: 'id' });
            opening.result.createObjectStore(SETTINGS);
        };
        const db = await Promise.race([request(opening), new Promise<never>((_, reject) =>
            setTimeout(() => reject(new Error('no answer')), OPEN_WAIT_MS))]);
        return new IndexedStore(db);
    } catch {
        return new MemoryStore();
    }
}

export function newId(): string {
    return `${Date.now().toString(36)}-${Math.random().toString(36).slice(2, 8)}`;
}
