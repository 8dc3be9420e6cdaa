// Nothing but the closing of the window by the page.
export async function ejecutar(t) {
  t.ok(true, 'la página cargó');
}
