// The board's 8255, 7-segment display, stepper motor and converters on the page, drawn from
// what the engine says: how bright each segment looks, the pins' levels, the motor's angle, the
// scope's columns, its scales and the knobs from the engine's tables. The switches and knobs go
// to the board through the engine.
import type { BoardState, Tables } from './engine';
import { t } from './texts';

const DIGITS = 8;
const DIGIT_WIDTH = 38;
const DIGIT_HEIGHT = 60;
const SEGMENT = 20;
const THICK = 6;
const DARK = [0x3a, 0x12, 0x10];
const LIT = [0xff, 0x34, 0x20];
const PORTS = ['A', 'B', 'C'];

export interface IoInput {
    // The switch of the 8255's port (0-2 for A-C) pin.
    setSwitch(port: number, bit: number, high: boolean): void;
    setKnob(knob: number, value: number): void;
}

// Segment a-g's ends in a digit's frame.
const ENDS: [number, number, number, number][] = (() => {
    const l = 7, r = l + SEGMENT, t = 6, m = t + SEGMENT, b = m + SEGMENT;
    return [[l, t, r, t], [r, t, r, m], [r, m, r, b], [l, b, r, b], [l, m, l, b], [l, t, l, m], [l, m, r, m]];
})();

function mix(light: number): string {
    const c = DARK.map((d, i) => Math.round(d + (LIT[i] - d) * light / 255));
    return `rgb(${c[0]},${c[1]},${c[2]})`;
}

export class IoPanel {
    private readonly display: HTMLCanvasElement;
    private readonly motor: HTMLCanvasElement;
    private readonly scope: HTMLCanvasElement;
    private readonly lamps: HTMLElement[] = [];
    private readonly switches: HTMLButtonElement[] = [];
    private readonly knobs: HTMLInputElement[] = [];
    private readonly knobVolts: HTMLElement[] = [];
    private readonly timeBaseSelect: HTMLSelectElement;
    private readonly voltScaleSelect: HTMLSelectElement;
    private shownLight = '';
    private shownMotor = '';
    private shownScope = '';

    constructor(root: HTMLElement, private readonly tables: Tables, private readonly input: IoInput) {
        this.display = root.querySelector('#segments canvas')!;
        this.display.width = DIGITS * DIGIT_WIDTH + 12;
        this.display.height = DIGIT_HEIGHT + 8;
        this.motor = root.querySelector('#motor')!;
        this.motor.width = 120;
        this.motor.height = 120;
        this.scope = root.querySelector('#scope')!;
        this.scope.width = tables.scope.columns + 8;
        this.scope.height = 208;
        this.buildPins(root.querySelector('#pins')!);
        this.buildKnobs(root.querySelector('#knobs')!);
        this.timeBaseSelect = root.querySelector('#time-base')!;
        this.timeBaseSelect.replaceChildren(...tables.timeBases.map((name, i) => new Option(name, String(i))));
        this.voltScaleSelect = root.querySelector('#volt-scale')!;
        this.voltScaleSelect.replaceChildren(...tables.voltScales.map((v, i) => new Option(v.name, String(i))));
        this.voltScaleSelect.value = String(tables.voltScales.findIndex((v) => v.millivolts === 500));
        this.voltScaleSelect.addEventListener('change', () => { this.shownScope = ''; });
    }

    // The scope's time base, which the engine's view of the board is asked for.
    get timeBase(): number {
        return Number(this.timeBaseSelect.value) || 0;
    }

    private buildPins(root: HTMLElement): void {
        PORTS.forEach((port, p) => {
            const row = document.createElement('div');
            row.className = 'pin-row';
            const name = document.createElement('span');
            name.className = 'port-name';
            name.textContent = port;
            row.append(name);
            for (let bit = 7; bit >= 0; bit--) {
                const pin = `P${port}${bit}`;
                const cell = document.createElement('div');
                cell.className = 'pin';
                const lamp = document.createElement('span');
                lamp.className = 'lamp';
                lamp.setAttribute('role', 'img');
                const label = document.createElement('small');
                label.textContent = pin;
                const flip = document.createElement('button');
                flip.type = 'button';
                flip.className = 'switch';
                flip.setAttribute('role', 'switch');
                flip.setAttribute('aria-label', t('Switch %1', pin));
                flip.title = t('The switch on %1: it sets the pin while the pin is an input', pin);
                flip.addEventListener('click', () =>
                    this.input.setSwitch(p, bit, flip.getAttribute('aria-checked') !== 'true'));
                cell.append(lamp, label, flip);
                row.append(cell);
                this.lamps[p * 8 + bit] = lamp;
                this.switches[p * 8 + bit] = flip;
            }
            root.append(row);
        });
    }

    private buildKnobs(root: HTMLElement): void {
        for (let k = 0; k < this.tables.knobs; k++) {
            const label = document.createElement('label');
            label.className = 'knob';
            const name = document.createElement('span');
            name.textContent = t('Knob %1', k);
            const knob = document.createElement('input');
            knob.type = 'range';
            knob.min = '0';
            knob.max = '255';
            knob.value = '0';
            knob.setAttribute('aria-label', t('Knob %1', k));
            knob.addEventListener('input', () => this.input.setKnob(k, Number(knob.value)));
            const volts = document.createElement('output');
            label.append(name, knob, volts);
            root.append(label);
            this.knobs[k] = knob;
            this.knobVolts[k] = volts;
        }
    }

    show(state: BoardState): void {
        const segments = this.display.parentElement!;
        segments.setAttribute('aria-label', t('7-segment display: "%1"', state.display.text));
        const light = JSON.stringify(state.display.light);
        if (light !== this.shownLight) {
            this.shownLight = light;
            this.drawDisplay(state.display.light);
        }
        for (let p = 0; p < 3; p++) {
            for (let bit = 0; bit < 8; bit++) {
                const high = ((state.ppi.pins[p] >> bit) & 1) === 1;
                const output = ((state.ppi.outputs[p] >> bit) & 1) === 1;
                const lamp = this.lamps[p * 8 + bit];
                lamp.className = `lamp${high ? ' lit' : ''}${output ? ' output' : ''}`;
                lamp.setAttribute('aria-label', output ? t('P%1%2 %3, an output', PORTS[p], bit, high ? 1 : 0)
                    : t('P%1%2 %3, an input', PORTS[p], bit, high ? 1 : 0));
                const up = ((state.ppi.switches[p] >> bit) & 1) === 1;
                const flip = this.switches[p * 8 + bit];
                flip.setAttribute('aria-checked', String(up));
                flip.textContent = up ? '1' : '0';
            }
        }
        const motor = `${state.motor.phases} ${state.motor.degrees}`;
        if (motor !== this.shownMotor) {
            this.shownMotor = motor;
            this.motor.setAttribute('aria-label', t('Stepper motor: %1 degrees', state.motor.degrees.toFixed(1)));
            this.drawMotor(state.motor.phases, state.motor.degrees);
        }
        state.knobs.forEach((knob, k) => {
            // A knob being dragged keeps the mouse's value until the board has it.
            if (document.activeElement !== this.knobs[k]) this.knobs[k].value = String(knob.value);
            this.knobVolts[k].textContent = knob.volts;
        });
        this.scope.parentElement!.querySelector('#dac-reading')!.textContent =
            `DAC ${state.dac.value.toString(16).toUpperCase().padStart(2, '0')}H  ${state.dac.volts}`;
        const scope = `${this.voltScaleSelect.value} ${state.scope.columns.join(',')}`;
        if (scope !== this.shownScope) {
            this.shownScope = scope;
            this.drawScope(state.scope.columns);
        }
    }

    private drawDisplay(light: number[][]): void {
        const g = this.display.getContext('2d')!;
        g.fillStyle = '#180808';
        g.fillRect(0, 0, this.display.width, this.display.height);
        // The digits lean a little, as the display's do.
        const place = (digit: number, x: number, y: number): [number, number] =>
            [9 + (DIGITS - 1 - digit) * DIGIT_WIDTH + x - 0.08 * (y - DIGIT_HEIGHT / 2), 4 + y];
        light.forEach((segments, digit) => {
            ENDS.forEach(([x0, y0, x1, y1], s) => {
                const t = THICK / 2;
                const shape: [number, number][] = y0 === y1
                    ? [[x0 + 2, y0], [x0 + 2 + t, y0 - t], [x1 - 2 - t, y0 - t], [x1 - 2, y0], [x1 - 2 - t, y0 + t], [x0 + 2 + t, y0 + t]]
                    : [[x0, y0 + 2], [x0 + t, y0 + 2 + t], [x0 + t, y1 - 2 - t], [x0, y1 - 2], [x0 - t, y1 - 2 - t], [x0 - t, y0 + 2 + t]];
                g.beginPath();
                shape.forEach(([x, y], i) => {
                    const [px, py] = place(digit, x, y);
                    if (i === 0) g.moveTo(px, py); else g.lineTo(px, py);
                });
                g.closePath();
                g.fillStyle = mix(segments[s]);
                g.fill();
            });
            const [px, py] = place(digit, 7 + SEGMENT + 7, 6 + 2 * SEGMENT);
            g.beginPath();
            g.arc(px, py, 3, 0, 2 * Math.PI);
            g.fillStyle = mix(segments[7]);
            g.fill();
        });
    }

    private drawMotor(phases: number, degrees: number): void {
        const g = this.motor.getContext('2d')!;
        const c = 58;
        g.clearRect(0, 0, this.motor.width, this.motor.height);
        for (let coil = 0; coil < 4; coil++) {
            const a = (90 * coil - 90) * Math.PI / 180;
            const x = c + Math.cos(a) * 46;
            const y = c + Math.sin(a) * 46;
            const on = ((phases >> coil) & 1) === 1;
            g.fillStyle = on ? '#e89020' : '#706050';
            g.fillRect(x - 8, y - 8, 16, 16);
            g.fillStyle = on ? '#000' : '#fff';
            g.font = '8px sans-serif';
            g.textAlign = 'center';
            g.textBaseline = 'middle';
            g.fillText(`C${coil}`, x, y);
        }
        g.beginPath();
        g.arc(c, c, 33, 0, 2 * Math.PI);
        g.fillStyle = '#b8bcc0';
        g.fill();
        g.lineWidth = 2;
        g.strokeStyle = '#404040';
        g.stroke();
        const a = (degrees - 90) * Math.PI / 180;
        g.beginPath();
        g.moveTo(c, c);
        g.lineTo(c + Math.cos(a) * 28, c + Math.sin(a) * 28);
        g.lineWidth = 4;
        g.lineCap = 'round';
        g.strokeStyle = '#c01010';
        g.stroke();
        g.fillStyle = '#dde';
        g.font = '11px sans-serif';
        g.fillText(`${degrees.toFixed(1)}°`, c, 114);
    }

    private drawScope(columns: number[]): void {
        const g = this.scope.getContext('2d')!;
        const w = this.tables.scope.columns;
        const h = 200;
        const m = 4;
        g.fillStyle = '#0c1a12';
        g.fillRect(0, 0, this.scope.width, this.scope.height);
        g.strokeStyle = '#2a4a38';
        g.lineWidth = 1;
        g.beginPath();
        const { divisions, voltDivisions } = this.tables.scope;
        for (let d = 0; d <= divisions; d++) {
            const x = m + d * w / divisions + 0.5;
            g.moveTo(x, m);
            g.lineTo(x, m + h);
        }
        for (let d = 0; d <= voltDivisions; d++) {
            const y = m + d * h / voltDivisions + 0.5;
            g.moveTo(m, y);
            g.lineTo(m + w, y);
        }
        g.stroke();
        const millivolts = this.tables.voltScales[Number(this.voltScaleSelect.value)]?.millivolts ?? 500;
        const y = (value: number) => m + h - value * this.tables.millivoltsPerStep / millivolts * h / voltDivisions;
        g.save();
        g.beginPath();
        g.rect(m, m, w, h + 1);
        g.clip();
        g.strokeStyle = '#60ff90';
        g.lineWidth = 1.5;
        g.beginPath();
        for (let i = 0; i < columns.length / 2; i++) {
            const low = y(columns[2 * i]);
            const high = y(columns[2 * i + 1]);
            const x = m + i + 0.5;
            // Joined to the column before, so that a step shows as a line up or down.
            const top = i > 0 ? Math.min(high, y(columns[2 * i - 1])) : high;
            const bottom = i > 0 ? Math.max(low, y(columns[2 * i - 2])) : low;
            g.moveTo(x, top);
            g.lineTo(x, Math.max(bottom, top + 1));
        }
        g.stroke();
        g.restore();
    }
}
