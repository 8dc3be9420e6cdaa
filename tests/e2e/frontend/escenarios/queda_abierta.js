// The page reports, stays open and leaves a marker that it is up; the driver's checks beside
// it wait for the marker and close the window.
export async function ejecutar(t) {
  t.ok(true, 'la página cargó');
  t.informar('done', 'queda_abierta');
  t.cerrar = false;
  await t.ipc.invoke('carpeta_escribir', new Uint8Array([1]), {
    headers: { carpeta: encodeURIComponent('/tmp/kelvara-e2e/trabajo'), nombre: 'kelvara-abierta' },
  });
}
