// What the main page stores is readable by the document it writes into a print window:
// both share one web-view environment and its data folder.
function abrirBase() {
  return new Promise((resolve, reject) => {
    const req = indexedDB.open('KelvaraDB', 1);
    req.onupgradeneeded = () => req.result.createObjectStore('patients', { keyPath: 'id' });
    req.onsuccess = () => resolve(req.result);
    req.onerror = () => reject(req.error);
  });
}

// Runs in the print window: reads both stores and tells the opener.
const lector = `
  const req = indexedDB.open('KelvaraDB');
  req.onsuccess = () => {
    const leer = req.result.transaction('patients').objectStore('patients').get(7);
    leer.onsuccess = () => opener.postMessage({ local: localStorage.getItem('kelvara.impresion'),
                                                base: leer.result ? leer.result.nombre : null }, '*');
  };
  req.onerror = () => opener.postMessage({ error: String(req.error) }, '*');
`;

export async function ejecutar(t) {
  localStorage.setItem('kelvara.impresion', 'desde la principal');
  const db = await abrirBase();
  await new Promise((resolve, reject) => {
    const tx = db.transaction('patients', 'readwrite');
    tx.objectStore('patients').put({ id: 7, nombre: 'Paciente impreso' });
    tx.oncomplete = resolve;
    tx.onerror = () => reject(tx.error);
  });
  db.close();

  const w = window.open('', '_blank');
  t.ok(w !== null, 'window.open da una ventana de impresión');
  if (!w) return;
  const leido = new Promise((resolve) => addEventListener('message', (e) => resolve(e.data), { once: true }));
  w.document.open();
  w.document.write('<!DOCTYPE html><title>Lectura</title><script>' + lector + '<\/script>');
  w.document.close();
  const datos = await Promise.race([leido, new Promise((r) => setTimeout(() => r('sin respuesta'), 10000))]);
  t.igual(datos, { local: 'desde la principal', base: 'Paciente impreso' },
    'la ventana de impresión lee el localStorage y el IndexedDB de la principal');
  w.close();
}
