// A page's window.open goes through the new-window hook; the window is usable and
// its document title reaches the window.
export async function ejecutar(t) {
  const w = window.open('', '_blank', 'width=200,height=100');
  t.ok(w !== null, 'window.open da una ventana');
  if (!w) return;
  w.document.open();
  w.document.write('<!DOCTYPE html><title>Documento impreso</title><p>hola</p>');
  w.document.close();
  t.igual(w.document.title, 'Documento impreso', 'el documento se escribe en la ventana');
  await new Promise((r) => setTimeout(r, 300));
  w.close();
  await new Promise((r) => setTimeout(r, 300));
  t.ok(w.closed, 'la ventana nueva se cierra sola, sin cerrar la principal');
}
