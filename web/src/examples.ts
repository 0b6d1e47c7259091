// The programs of examples/, built into the page.
const files = import.meta.glob('../../examples/*.asm', { query: '?raw', import: 'default', eager: true }) as Record<string, string>;

export const examples: { name: string; text: string }[] = Object.entries(files)
    .map(([path, text]) => ({ name: path.slice(path.lastIndexOf('/') + 1), text }))
    .sort((a, b) => a.name.localeCompare(b.name));
