// The student's files on the page: their names, the one open, every change written at once
// (one write at a time, the newest text next), and the page's other tabs kept in step. A file
// is edited in one tab at a time: another tab shows it read-only, following every change, until
// the first tab lets it go or the student takes it over. Files made, renamed or deleted in one
// tab appear in the others.
import type { Program, Store } from './store';
import { newId } from './store';
import { t } from './texts';

// A save that failed is tried again after this, doubled each time up to a minute.
const FIRST_RETRY_MS = 1000;
const LONGEST_RETRY_MS = 60000;
const LONGEST_NAME = 60;

type News = { kind: 'saved'; program: Program } | { kind: 'removed'; id: string };

export interface WorkspaceEvents {
    // The open file changed in another tab (it is read-only here).
    changedElsewhere(program: Program): void;
    // The files' list changed in another tab.
    listChanged(): void;
    // The open file was deleted in another tab.
    removedElsewhere(name: string): void;
    // Whether this tab may edit the open file.
    editable(editable: boolean): void;
    // Saving failed (saving goes on trying), or works again.
    saving(works: boolean): void;
}

export class Workspace {
    programs: Program[] = [];
    current!: Program;
    private writing = false;
    private again = false;
    private retryMs = 0;
    private retryTimer = 0;
    private readonly channel: BroadcastChannel | null =
        typeof BroadcastChannel === 'function' ? new BroadcastChannel('tarnik-files') : null;
    private releaseLock: (() => void) | null = null;
    private lockRequest = 0; // the newest request; an older one that is granted lets go at once
    private mayEdit = true;

    constructor(private readonly store: Store, private readonly events: WorkspaceEvents) {
        this.channel?.addEventListener('message', (e) => this.heard(e.data as News));
    }

    async load(): Promise<void> {
        this.programs = await this.store.programs();
    }

    get editable(): boolean {
        return this.mayEdit;
    }

    // ---- names ----

    // A name made fit from one the student did not type (a file opened, an example, a link).
    fitName(name: string): string {
        let clean = name.replace(/^.*[\\/]/, '').replace(/[^A-Za-z0-9_.-]/g, '_').slice(0, LONGEST_NAME);
        if (!clean.toLowerCase().endsWith('.asm')) clean = `${clean.replace(/\.+$/, '')}.asm`;
        if (clean === '.asm') clean = 'program.asm';
        const taken = new Set(this.programs.map((p) => p.name));
        let unique = clean;
        for (let n = 2; taken.has(unique); n++) unique = clean.replace(/\.asm$/i, `-${n}.asm`);
        return unique;
    }

    // A typed name as it will be kept (.asm added); an empty text for one that will not do.
    static withExtension(name: string): string {
        const trimmed = name.trim();
        return trimmed.toLowerCase().endsWith('.asm') ? trimmed : `${trimmed}.asm`;
    }

    // Why a typed name will not do; empty when it will. The file being renamed may keep its own.
    refusal(name: string, renamed?: Program): string {
        const trimmed = name.trim();
        if (trimmed === '' || /^\.asm$/i.test(trimmed)) return t('A file needs a name.');
        const bad = [...new Set(trimmed.replace(/[A-Za-z0-9_.-]/g, ''))];
        if (bad.length > 0) {
            const shown = bad.map((c) => (c === ' ' ? 'a space' : `"${c}"`)).join(', ');
            return t('A name holds letters, digits, _ . and - only, not %1.', shown);
        }
        const full = Workspace.withExtension(trimmed);
        if (full.length > LONGEST_NAME) return t('A name has at most %1 characters.', LONGEST_NAME);
        const other = this.programs.find((p) => p !== renamed && p.name.toLowerCase() === full.toLowerCase());
        if (other) return t('There is a file %1 already.', other.name);
        return '';
    }

    // ---- files ----

    async add(name: string, text: string): Promise<Program> {
        const program: Program = { id: newId(), name, text, updated: Date.now(), breakpoints: [] };
        this.programs.push(program);
        await this.write(program);
        return program;
    }

    async rename(program: Program, name: string): Promise<void> {
        program.name = name;
        await this.write(program);
    }

    async remove(program: Program): Promise<void> {
        await this.store.remove(program.id);
        this.programs = this.programs.filter((p) => p !== program);
        this.channel?.postMessage({ kind: 'removed', id: program.id } satisfies News);
    }

    byName(): Program[] {
        return this.programs.sort((a, b) => a.name.localeCompare(b.name));
    }

    // The file becomes the open one; this tab edits it unless another tab does.
    async open(program: Program): Promise<void> {
        await this.flush();
        this.current = program;
        await this.store.setSetting('current', program.id).catch(() => undefined);
        this.claim(false);
    }

    // Takes the open file over from the tab that edits it.
    takeOver(): void {
        this.claim(true);
    }

    // ---- saving ----

    // The open file's text or breakpoints changed: written now, or as soon as the write under
    // way is done.
    changed(text: string, breakpoints: Program['breakpoints']): void {
        if (!this.mayEdit) return;
        this.current.text = text;
        this.current.breakpoints = breakpoints;
        this.current.updated = Date.now();
        if (this.retryMs === 0) void this.write(this.current); // else the retry writes it
    }

    // Every change written: what a closing page waits for.
    async flush(): Promise<void> {
        while (this.writing || this.again) await new Promise((r) => setTimeout(r, 5));
    }

    private async write(program: Program): Promise<void> {
        if (program !== this.current) {
            await this.store.save(program).catch(() => undefined);
            this.channel?.postMessage({ kind: 'saved', program } satisfies News);
            return;
        }
        if (this.writing) {
            this.again = true;
            return;
        }
        this.writing = true;
        try {
            do {
                this.again = false;
                const copy = { ...program, breakpoints: [...(program.breakpoints ?? [])] };
                await this.store.save(copy);
                this.channel?.postMessage({ kind: 'saved', program: copy } satisfies News);
            } while (this.again);
            if (this.retryMs !== 0) this.events.saving(true);
            this.retryMs = 0;
        } catch {
            this.again = false;
            this.retryMs = Math.min(this.retryMs ? 2 * this.retryMs : FIRST_RETRY_MS, LONGEST_RETRY_MS);
            clearTimeout(this.retryTimer);
            this.retryTimer = window.setTimeout(() => void this.write(this.current), this.retryMs);
            if (this.retryMs === FIRST_RETRY_MS) this.events.saving(false);
        } finally {
            this.writing = false;
        }
    }

    // A write when none is waiting for a retry: what the page's failure handlers ask for.
    saveSoon(): void {
        if (this.retryMs === 0 && this.current) void this.write(this.current);
    }

    // ---- the other tabs ----

    private heard(news: News): void {
        if (news.kind === 'removed') {
            const gone = this.programs.find((p) => p.id === news.id);
            if (!gone) return;
            this.programs = this.programs.filter((p) => p !== gone);
            if (gone === this.current) this.events.removedElsewhere(gone.name);
            this.events.listChanged();
            return;
        }
        const known = this.programs.find((p) => p.id === news.program.id);
        if (!known) {
            this.programs.push(news.program);
            this.events.listChanged();
            return;
        }
        const renamed = known.name !== news.program.name;
        Object.assign(known, news.program);
        if (known === this.current && !this.mayEdit) this.events.changedElsewhere(known);
        if (renamed) this.events.listChanged();
    }

    // The file's lock: held while this tab edits it. Without one to be had, the tab waits for
    // it read-only; take steals it from the tab that holds it.
    private claim(take: boolean): void {
        this.releaseLock?.();
        this.releaseLock = null;
        const locks = navigator.locks;
        if (!locks) return;
        const request = ++this.lockRequest;
        const name = `tarnik-file-${this.current.id}`;
        const hold = () => new Promise<void>((resolve) => {
            this.releaseLock = resolve;
            this.setEditable(true);
        });
        const granted = (lock: Lock | null) => {
            if (request !== this.lockRequest) return Promise.resolve(); // another file is open now
            if (lock === null) {
                this.setEditable(false);
                // Edited here once the other tab lets it go.
                locks.request(name, (waited) => (request === this.lockRequest && waited ? hold() : undefined))
                    .catch(() => undefined);
                return Promise.resolve();
            }
            return hold();
        };
        locks.request(name, take ? { steal: true } : { ifAvailable: true }, granted)
            .catch(() => {
                // Taken over by another tab: read-only here, waiting for it again.
                if (request === this.lockRequest) this.claim(false);
            });
    }

    private setEditable(editable: boolean): void {
        if (this.mayEdit === editable) return;
        this.mayEdit = editable;
        this.events.editable(editable);
    }
}
