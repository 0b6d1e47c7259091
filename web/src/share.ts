// A program carried in a link: its name and text, compressed into the address's fragment, which
// browsers never send to a server. Opening such a link shows the program as a new file.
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

export async function shareLink(name: string, text: string): Promise<string> {
    const json = new TextEncoder().encode(JSON.stringify({ name, text }));
    const packed = await squeeze(json, new CompressionStream('deflate-raw'));
    return `${location.origin}${location.pathname}${PREFIX}${toBase64Url(packed)}`;
}

// The program a link carries; none when the address carries none, or a damaged one.
export async function sharedProgram(hash: string): Promise<{ name: string; text: string } | null> {
    if (!hash.startsWith(PREFIX)) return null;
    try {
        const json = await squeeze(fromBase64Url(hash.slice(PREFIX.length)), new DecompressionStream('deflate-raw'));
        const program = JSON.parse(new TextDecoder().decode(json));
        if (typeof program.name !== 'string' || typeof program.text !== 'string') return null;
        return { name: program.name, text: program.text };
    } catch {
        return null;
    }
}
