// The student's programs, kept in the browser (IndexedDB): every edit is written within a
// moment, and once more when the page is hidden or closed, so that nothing typed is lost to a
// reload, a closed tab or a failure of the engine.
export interface Program {
    id: string;
    name: string; // a file name ending in .asm
    text: string;
    updated: number;
}

const DATABASE = 'tarnik';
const PROGRAMS = 'programs';
const SETTINGS = 'settings';

function request<T>(r: IDBRequest<T>): Promise<T> {
    return new Promise((resolve, reject) => {
        r.onsuccess = () => resolve(r.result);
        r.onerror = () => reject(r.error);
    });
}

export class Store {
    private constructor(private readonly db: IDBDatabase) {}

    static async open(): Promise<Store> {
        const opening = indexedDB.open(DATABASE, 1);
        opening.onupgradeneeded = () => {
            opening.result.createObjectStore(PROGRAMS, { keyPath: 'id' });
            opening.result.createObjectStore(SETTINGS);
        };
        return new Store(await request(opening));
    }

    private store(name: string, mode: IDBTransactionMode): IDBObjectStore {
        return this.db.transaction(name, mode).objectStore(name);
    }

    async programs(): Promise<Program[]> {
        const all = await request(this.store(PROGRAMS, 'readonly').getAll() as IDBRequest<Program[]>);
        return all.sort((a, b) => a.name.localeCompare(b.name));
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

export function newId(): string {
    return `${Date.now().toString(36)}-${Math.random().toString(36).slice(2, 8)}`;
}
