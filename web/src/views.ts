// The debugger's panels as the desktop window has them: the program round the PC, the SFRs, the
// PSW bits, the stack with the monitor's XX and the internal RAM; what changed is red, the
// current line, bank and SP line marked (aria-current for a screen reader), the breakpoints in
// the program's margin. Drawn from the engine's views as text only. A value or a RAM byte is
// edited with a double-click, or with Enter where it has the focus; a click in the program's
// margin sets or clears a breakpoint.
import type { ListView, Views } from './engine';
import { t } from './texts';

export interface ViewActions {
    // The value typed for a register, a flag, an SFR or a RAM address ("30H").
    setValue(name: string, value: string): void;
    toggleBreakpoint(address: number): void;
}

// The margin of the program's rows, where a breakpoint shows and a click sets it.
const MARGIN_PX = 14;
// Values of four digits.
const WIDE = new Set(['PC']);

function hex2(n: number): string {
    return n.toString(16).toUpperCase().padStart(2, '0');
}

function renderList(box: HTMLElement, list: ListView): HTMLElement[] {
    const rows: HTMLElement[] = list.items.map((text, i) => {
        const row = document.createElement('div');
        row.className = 'row';
        row.setAttribute('role', 'listitem');
        if (i === list.current) {
            row.classList.add('current');
            row.setAttribute('aria-current', 'true');
        }
        row.textContent = text;
        if (list.changed[i]) row.classList.add('changed');
        return row;
    });
    box.replaceChildren(...rows);
    return rows;
}

// 16 rows of 8 bytes, "08: 00 01 ...", each byte a cell of its own to be edited by its address;
// the current register bank's row marked. The byte that had the focus keeps it.
function renderRam(box: HTMLElement, ram: Views['ram']): void {
    const focused = (document.activeElement as HTMLElement | null)?.closest?.('#ram-list .byte') as HTMLElement | null;
    const focusedAddress = focused?.dataset.address;
    if (!ram.shown) {
        box.replaceChildren();
        return;
    }
    const rows: HTMLElement[] = [];
    for (let first = 0; first < ram.bytes.length; first += 8) {
        const row = document.createElement('div');
        row.className = 'row';
        row.setAttribute('role', 'row');
        if (first / 8 === ram.bank) {
            row.classList.add('current');
            row.setAttribute('aria-current', 'true');
        }
        const head = document.createElement('span');
        head.setAttribute('role', 'rowheader');
        head.textContent = `${hex2(first)}:`;
        row.append(head);
        for (let address = first; address < first + 8; address++) {
            row.append(' ');
            const byte = document.createElement('span');
            byte.className = 'byte';
            byte.setAttribute('role', 'gridcell');
            byte.tabIndex = address === Number(focusedAddress ?? 0) ? 0 : -1;
            byte.textContent = hex2(ram.bytes[address]);
            byte.dataset.address = String(address);
            byte.setAttribute('aria-label', `${hex2(address)}H: ${hex2(ram.bytes[address])}H`);
            if (ram.changed[address]) byte.classList.add('changed');
            row.append(byte);
        }
        rows.push(row);
    }
    box.replaceChildren(...rows);
    if (focusedAddress !== undefined) box.querySelector<HTMLElement>(`[data-address="${focusedAddress}"]`)?.focus();
}

export class DebuggerViews {
    private readonly boxes = new Map<string, HTMLElement>();
    private readonly flags: Set<string>;
    private addresses: number[] = [];
    private editable = false;

    constructor(private readonly root: HTMLElement, layout: { sfrGrid: string[][]; pswBits: string[] },
                private readonly actions: ViewActions) {
        this.flags = new Set(layout.pswBits);
        const sfr = root.querySelector('#sfr-grid')!;
        for (const row of layout.sfrGrid) {
            for (const name of row) sfr.append(this.box(name));
        }
        const psw = root.querySelector('#psw-bits')!;
        for (const name of layout.pswBits) psw.append(this.box(name));
        const ram = root.querySelector<HTMLElement>('#ram-list')!;
        const editByte = (byte: HTMLElement) => this.edit(byte, `${hex2(Number(byte.dataset.address))}H`);
        ram.addEventListener('dblclick', (e) => {
            const byte = (e.target as HTMLElement).closest<HTMLElement>('.byte');
            if (byte) editByte(byte);
        });
        // One byte is in the tab order; the arrows move among them, Enter edits.
        ram.addEventListener('keydown', (e) => {
            const byte = (e.target as HTMLElement).closest<HTMLElement>('.byte');
            if (!byte) return;
            const moves: Record<string, number> = { ArrowLeft: -1, ArrowRight: 1, ArrowUp: -8, ArrowDown: 8 };
            if (e.key === 'Enter') {
                e.preventDefault();
                e.stopPropagation();
                editByte(byte);
            } else if (e.key in moves) {
                e.preventDefault();
                const to = Number(byte.dataset.address) + moves[e.key];
                const next = ram.querySelector<HTMLElement>(`[data-address="${to}"]`);
                if (next) {
                    byte.tabIndex = -1;
                    next.tabIndex = 0;
                    next.focus();
                }
            }
        });
        const program = root.querySelector<HTMLElement>('#program-list')!;
        program.addEventListener('click', (e) => {
            const row = (e.target as HTMLElement).closest<HTMLElement>('.row');
            if (!row || e.clientX - row.getBoundingClientRect().left > MARGIN_PX) return;
            const index = Array.prototype.indexOf.call(program.children, row);
            if (index >= 0 && index < this.addresses.length) this.actions.toggleBreakpoint(this.addresses[index]);
        });
    }

    private box(name: string): HTMLElement {
        const cell = document.createElement('div');
        cell.className = 'reg';
        const label = document.createElement('span');
        label.className = 'reg-name';
        label.textContent = name;
        label.setAttribute('aria-hidden', 'true');
        // No live region: after a step one sentence says what changed (announce).
        const value = document.createElement('span');
        value.className = WIDE.has(name) ? 'reg-value wide' : 'reg-value';
        value.tabIndex = 0;
        // Read as a field with its value; Enter makes it editable.
        value.setAttribute('role', 'textbox');
        value.setAttribute('aria-readonly', 'true');
        value.setAttribute('aria-label', name);
        value.title = t('Double-click, or Enter, to change %1', name);
        value.addEventListener('dblclick', () => this.edit(value, name));
        value.addEventListener('keydown', (e) => {
            if (e.key !== 'Enter') return;
            e.preventDefault();
            e.stopPropagation();
            this.edit(value, name);
        });
        cell.append(label, value);
        this.boxes.set(name, value);
        return cell;
    }

    // An input over the value: Enter writes it, Escape or leaving it takes it away; the focus
    // comes back to the value.
    private edit(cell: HTMLElement, name: string): void {
        if (!this.editable) return;
        const input = document.createElement('input');
        input.className = 'value-editor';
        input.value = cell.textContent ?? '';
        input.setAttribute('aria-label', t('New value of %1', name));
        input.size = Math.max(4, input.value.length + 2);
        const parent = cell.parentElement!;
        parent.insertBefore(input, cell);
        cell.hidden = true;
        let done = false;
        const close = (write: boolean) => {
            if (done) return;
            done = true;
            const hadFocus = document.activeElement === input;
            input.remove();
            cell.hidden = false;
            if (write) this.actions.setValue(name, input.value.trim());
            if (hadFocus) {
                const again = cell.dataset.address !== undefined
                    ? this.root.querySelector<HTMLElement>(`#ram-list [data-address="${cell.dataset.address}"]`)
                    : cell;
                again?.focus();
            }
        };
        input.addEventListener('keydown', (e) => {
            e.stopPropagation(); // the editor's keys are no debugger commands
            if (e.key !== 'Enter' && e.key !== 'Escape') return;
            e.preventDefault(); // nor do they press a button that the write may show
            close(e.key === 'Enter');
        });
        input.addEventListener('blur', () => close(false));
        input.focus();
        input.select();
    }

    // editable: whether values may be changed now.
    show(views: Views, editable: boolean): void {
        this.editable = editable;
        this.root.classList.toggle('greyed', !views.enabled);
        (this.root.querySelector('#live') as HTMLElement).hidden = !views.live;
        const programBox = this.root.querySelector<HTMLElement>('#program-list')!;
        const program = renderList(programBox, views.program);
        program[views.program.current]?.scrollIntoView({ block: 'nearest' });
        this.addresses = views.programRows.map((r) => r.address);
        program.forEach((row, i) => {
            const mark = views.programRows[i]?.breakpoint ?? 0;
            row.classList.toggle('bp', mark === 1);
            row.classList.toggle('bp-off', mark === 2);
        });
        renderRam(this.root.querySelector('#ram-list')!, views.ram);
        renderList(this.root.querySelector('#stack-list')!, views.stack);
        for (const [name, box] of this.boxes) {
            const register = views.registers[name];
            box.textContent = register?.value ?? '';
            box.classList.toggle('changed', register?.changed ?? false);
        }
    }

    // What changed, in one sentence for a screen reader: "A 35H, R2 04H, PC 0114H".
    changes(views: Views): string {
        const said: string[] = [];
        for (const name of this.boxes.keys()) {
            const register = views.registers[name];
            if (register?.changed) said.push(`${name} ${register.value}${this.flags.has(name) ? '' : 'H'}`);
        }
        return said.join(', ');
    }
}
