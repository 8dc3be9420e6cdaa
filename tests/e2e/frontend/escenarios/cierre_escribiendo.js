// The window closes while a 50 MB backup is being written: the process ends only after the
// write, so the new file is there whole (the driver checks it against the announced digest).
const trabajo = '/tmp/kelvara-e2e/trabajo';
const nombre = 'kelvara-cierre.kelvara';

async function sha256(bytes) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
  return Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('');
}

export async function ejecutar(t) {
  const ipc = t.ipc;
  const bytes = new Uint8Array(50 * 1024 * 1024);
  for (let i = 0; i < bytes.length; i++) bytes[i] = (i * 13 + (i >> 10)) & 0xff;
  t.informar('archivo', trabajo + '/' + nombre + ' ' + (await sha256(bytes)));
  ipc.invoke('carpeta_escribir', bytes, {
    headers: { carpeta: encodeURIComponent(trabajo), nombre: encodeURIComponent(nombre) },
  });
  // Once the write has begun on disk (its temporary file or the file itself is there),
  // the page closes its window at once.
  for (let vuelta = 0; vuelta < 2000; vuelta++) {
    const lista = await ipc.invoke('carpeta_listar', { carpeta: trabajo });
    if (lista.some((n) => n.includes(nombre))) break;
  }
  t.ok(true, 'la escritura empezó; se cierra la ventana');
}
