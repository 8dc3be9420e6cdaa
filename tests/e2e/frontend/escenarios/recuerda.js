// A later start finds what an earlier one stored: the web view flushed it before the end.
export async function ejecutar(t) {
  t.igual(localStorage.getItem('kelvara.prueba'), 'sí', 'localStorage guardado en el arranque anterior');
  const db = await new Promise((resolve, reject) => {
    const req = indexedDB.open('KelvaraDB');
    req.onsuccess = () => resolve(req.result);
    req.onerror = () => reject(req.error);
  });
  const nombres = await new Promise((resolve, reject) => {
    if (!db.objectStoreNames.contains('patients')) return resolve([]);
    const req = db.transaction('patients').objectStore('patients').getAll();
    req.onsuccess = () => resolve(req.result.map((p) => p.nombre));
    req.onerror = () => reject(req.error);
  });
  db.close();
  t.igual(nombres, ['Paciente de prueba'], 'IndexedDB guardada en el arranque anterior');
}
