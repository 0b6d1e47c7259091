// The page's one dialog: a message with OK (and what it offers at one click), or a question
// with a text to type. Enter means OK and Esc Cancel; a text the page refuses is said in the
// dialog, which stays open for another try.
const $ = <T extends HTMLElement = HTMLElement>(selector: string) => document.querySelector<T>(selector)!;

export class Dialogs {
    private readonly dialog = $<HTMLDialogElement>('#message');
    private readonly input = $<HTMLInputElement>('#message-input');
    private readonly refusal = $('#message-refusal');
    private readonly offer = $<HTMLButtonElement>('#message-offer');
    private readonly cancel = $('#message-cancel');
    // Why the text typed will not do; empty when it will.
    private check: (text: string) => string = () => '';

    constructor() {
        this.dialog.querySelector('form')!.addEventListener('submit', (e) => {
            const button = e.submitter as HTMLButtonElement | null;
            if (button?.value !== 'ok' || this.input.hidden) return;
            const why = this.check(this.input.value);
            if (why) {
                e.preventDefault(); // the dialog stays open, saying why
                this.refuse(why);
            }
        });
        // Enter in the text is OK, whatever button comes first.
        this.input.addEventListener('keydown', (e) => {
            if (e.key !== 'Enter') return;
            e.preventDefault();
            $<HTMLButtonElement>('#message-ok').click();
        });
        this.input.addEventListener('input', () => { this.refusal.hidden = true; });
    }

    private open(caption: string, text: string): void {
        $('#message-caption').textContent = caption;
        $('#message-text').textContent = text;
        this.refusal.hidden = true;
        this.input.hidden = true;
        this.cancel.hidden = true;
        this.offer.hidden = true;
        this.check = () => '';
    }

    private refuse(why: string): void {
        this.refusal.textContent = why;
        this.refusal.hidden = false;
        this.input.focus();
        this.input.select();
    }

    get isOpen(): boolean {
        return this.dialog.open;
    }

    message(caption: string, text: string): void {
        if (this.dialog.open) return; // the one already open is read first
        this.open(caption, text);
        this.dialog.showModal();
    }

    // A message with a button that does something at one click: resolves true when it was
    // pressed.
    offering(caption: string, text: string, offer: string): Promise<boolean> {
        if (this.dialog.open) return Promise.resolve(false);
        this.open(caption, text);
        this.offer.textContent = offer;
        this.offer.hidden = false;
        this.dialog.showModal();
        this.offer.focus();
        return this.closed().then((value) => value === 'offer');
    }

    // A question: null when cancelled; check says why a text will not do.
    ask(caption: string, text: string, value?: string, check?: (text: string) => string): Promise<string | null> {
        if (this.dialog.open) return Promise.resolve(null);
        this.open(caption, text);
        this.input.hidden = value === undefined;
        this.input.value = value ?? '';
        this.cancel.hidden = false;
        if (check) this.check = check;
        this.dialog.returnValue = '';
        this.dialog.showModal();
        if (value !== undefined) this.input.select();
        return this.closed().then((result) => (result === 'ok' ? this.input.value : null));
    }

    private closed(): Promise<string> {
        this.dialog.returnValue = '';
        return new Promise((resolve) => {
            this.dialog.addEventListener('close', () => resolve(this.dialog.returnValue), { once: true });
        });
    }
}
