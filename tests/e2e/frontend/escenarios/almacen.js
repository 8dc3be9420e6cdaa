// Storage of the page is kept by the web view; the driver then looks for it on disk.
export async function ejecutar(t) {
  localStorage.setItem('kelvara.prueba', 'sí');
  const db = await new Promise((resolve, reject) => {
    const req = indexedDB.open('KelvaraDB', 1);
    req.onupgradeneeded = () => req.result.createObjectStore('patients', { keyPath: 'id', autoIncrement: true });
    req.onsuccess = () => resolve(req.result);
    req.onerror = () => reject(req.error);
  });
  await new Promise((resolve, reject) => {
    const tx = db.transaction('patients', 'readwrite');
    tx.objectStore('patients').add({ nombre: 'Paciente de prueba' });
    tx.oncomplete = resolve;
    tx.onerror = () => reject(tx.error);
  });
  db.close();
  t.ok(true, 'IndexedDB y localStorage escritos');
}
