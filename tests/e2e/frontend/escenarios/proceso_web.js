// The driver kills the web process once the page has written a marker file; the host reloads
// the page, which finds the marker and reports that it came back.
const trabajo = '/tmp/kelvara-e2e/trabajo';

export async function marcar(t, nombre) {
  await t.ipc.invoke('carpeta_escribir', new Uint8Array([1]), {
    headers: { carpeta: encodeURIComponent(trabajo), nombre: encodeURIComponent(nombre) },
  });
  // The driver kills the web process now; nothing after this runs.
  await new Promise(() => {});
}

export function existe(t, nombre) {
  return t.ipc.invoke('carpeta_existe', { carpeta: trabajo, nombre });
}

export async function ejecutar(t) {
  if (!(await existe(t, 'kelvara-matar-1'))) await marcar(t, 'kelvara-matar-1');
  t.ok(true, 'la página volvió tras la muerte del proceso web');
}
