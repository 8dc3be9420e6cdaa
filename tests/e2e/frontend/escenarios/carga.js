// The page and its files come from the compiled-in table, with their content types.
export async function ejecutar(t) {
  t.igual(location.href, 'kelvara://localhost/index.html', 'dirección de la página');
  const casos = [
    ['./prueba.js', 'text/javascript'],
    ['./index.html', 'text/html'],
    ['./no-existe.svg', 'text/html'],
  ];
  for (const [ruta, tipo] of casos) {
    const r = await fetch(ruta);
    t.igual([r.status, (r.headers.get('Content-Type') || '').split(';')[0]], [200, tipo], 'tipo de ' + ruta);
  }
  const texto = await (await fetch('./escenarios/cierre.js')).text();
  t.ok(texto.includes('export async function ejecutar'), 'los bytes del archivo llegan');

  const antes = window.__KELVARA_IPC__;
  try { window.__KELVARA_IPC__ = null; } catch (e) { /* strict mode elsewhere */ }
  try { delete window.__KELVARA_IPC__; } catch (e) { /* non-configurable */ }
  t.ok(window.__KELVARA_IPC__ === antes && typeof antes.invoke === 'function', 'el puente no se puede reemplazar');
  t.ok(window.isSecureContext, 'el esquema propio es un contexto seguro');
}
