// A program carried in a link (and the exercise open with it): names and texts, compressed into
// the address's fragment, which browsers never send to a server. Opening such a link shows the
// program as a new file and opens the exercise.
const PREFIX = '#program=';

async function squeeze(bytes: Uint8Array<ArrayBuffer>, stream: CompressionStream | DecompressionStream): Promise<Uint8Array<ArrayBuffer>> {
    const body = new Blob([bytes]).stream().pipeThrough(stream);
    return new Uint8Array(await new Response(body).arrayBuffer());
}

function toBase64Url(bytes: Uint8Array): string {
    let text = '';
    for (const b of bytes) text += String.fromCharCode(b);
    return btoa(text).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

function fromBase64Url(text: string): Uint8Array<ArrayBuffer> {
    const plain = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
    return Uint8Array.from(plain, (c) => c.charCodeAt(0));
}

export interface NamedText { name: string; text: string }

function isNamedText(value: unknown): value is NamedText {
    const v = value as NamedText;
    return typeof v === 'object' && v !== null && typeof v.name === 'string' && typeof v.text === 'string';
}

// A program, and the exercise open with it if one is.
export async function shareLink(program: NamedText, exercise: NamedText | null): Promise<string> {
    const json = new TextEncoder().encode(JSON.stringify({ ...program, exercise: exercise ?? undefined }));
    const packed = await squeeze(json, new CompressionStream('deflate-raw'));
    return `${location.origin}${location.pathname}${PREFIX}${toBase64Url(packed)}`;
}

// The program a link carries, with its exercise; none when the address carries none, and
// 'damaged' when it carries one that cannot be read.
export async function sharedProgram(hash: string):
    Promise<{ program: NamedText; exercise: NamedText | null } | 'damaged' | null> {
    if (!hash.startsWith(PREFIX)) return null;
    try {
        const json = await squeeze(fromBase64Url(hash.slice(PREFIX.length)), new DecompressionStream('deflate-raw'));
        const carried: unknown = JSON.parse(new TextDecoder().decode(json));
        if (!isNamedText(carried)) return 'damaged';
        const exercise = (carried as { exercise?: unknown }).exercise;
        return { program: { name: carried.name, text: carried.text },
            exercise: isNamedText(exercise) ? { name: exercise.name, text: exercise.text } : null };
    } catch {
        return 'damaged';
    }
}
