// Leaves for a page served from 127.0.0.1; that page reports and closes the window.
export async function ejecutar(t) {
  t.ok(Boolean(t.datos.remoto), 'hay dirección remota');
  t.cerrar = false;
  // replace(), not a new history entry: a window with history may not be closed by script.
  location.replace(t.datos.remoto);
}
