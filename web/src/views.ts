// The debugger's panels as the desktop window has them: the program round the PC, the SFRs, the
// PSW bits, the stack with the monitor's XX and the internal RAM; what changed is red, the
// current line, bank and SP line marked, the breakpoints in the program's margin. Drawn from the
// engine's views (the RAM as numbers), as text only. A double-click on a value or a RAM byte edits it; a click in the
// program's margin sets or clears a breakpoint.
import type { ListView, Views } from './engine';

export interface ViewActions {
    // The value typed for a register, a flag, an SFR or a RAM address ("30H").
    setValue(name: string, value: string): void;
    toggleBreakpoint(address: number): void;
}

// The margin of the program's rows, where a breakpoint shows and a click sets it.
const MARGIN_PX = 14;

function hex2(n: number): string {
    return n.toString(16).toUpperCase().padStart(2, '0');
}

function renderList(box: HTMLElement, list: ListView): HTMLElement[] {
    const rows: HTMLElement[] = list.items.map((text, i) => {
        const row = document.createElement('div');
        row.className = 'row';
        if (i === list.current) row.classList.add('current');
        row.textContent = text;
        if (list.changed[i]) row.classList.add('changed');
        return row;
    });
    box.replaceChildren(...rows);
    return rows;
}

// 16 rows of 8 bytes, "08: 00 01 ...", each byte a cell of its own to be edited by its address;
// the current register bank's row marked.
function renderRam(box: HTMLElement, ram: Views['ram']): void {
    if (!ram.shown) {
        box.replaceChildren();
        return;
    }
    const rows: HTMLElement[] = [];
    for (let first = 0; first < ram.bytes.length; first += 8) {
        const row = document.createElement('div');
        row.className = 'row';
        if (first / 8 === ram.bank) row.classList.add('current');
        row.append(`${hex2(first)}:`);
        for (let address = first; address < first + 8; address++) {
            row.append(' ');
            const byte = document.createElement('span');
            byte.className = 'byte';
            byte.textContent = hex2(ram.bytes[address]);
            byte.dataset.address = String(address);
            if (ram.changed[address]) byte.classList.add('changed');
            row.append(byte);
        }
        rows.push(row);
    }
    box.replaceChildren(...rows);
}

export class DebuggerViews {
    private readonly boxes = new Map<string, HTMLElement>();
    private addresses: number[] = [];
    private editable = false;

    constructor(private readonly root: HTMLElement, layout: { sfrGrid: string[][]; pswBits: string[] },
                private readonly actions: ViewActions) {
        const sfr = root.querySelector('#sfr-grid')!;
        for (const row of layout.sfrGrid) {
            for (const name of row) sfr.append(this.box(name));
        }
        const psw = root.querySelector('#psw-bits')!;
        for (const name of layout.pswBits) psw.append(this.box(name));
        root.querySelector('#ram-list')!.addEventListener('dblclick', (e) => {
            const byte = (e.target as HTMLElement).closest<HTMLElement>('.byte');
            if (byte) this.edit(byte, `${hex2(Number(byte.dataset.address))}H`);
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
        const value = document.createElement('output');
        value.className = 'reg-value';
        value.setAttribute('aria-label', name);
        value.title = `Double-click to change ${name}`;
        value.addEventListener('dblclick', () => this.edit(value, name));
        cell.append(label, value);
        this.boxes.set(name, value);
        return cell;
    }

    // An input over the value: Enter writes it, Escape or leaving it takes it away.
    private edit(cell: HTMLElement, name: string): void {
        if (!this.editable) return;
        const input = document.createElement('input');
        input.className = 'value-editor';
        input.value = cell.textContent ?? '';
        input.setAttribute('aria-label', `New value of ${name}`);
        input.size = Math.max(4, input.value.length + 2);
        const parent = cell.parentElement!;
        parent.insertBefore(input, cell);
        cell.hidden = true;
        let done = false;
        const close = (write: boolean) => {
            if (done) return;
            done = true;
            input.remove();
            cell.hidden = false;
            if (write) this.actions.setValue(name, input.value.trim());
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
        const program = renderList(this.root.querySelector('#program-list')!, views.program);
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
}
