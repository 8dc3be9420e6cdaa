// The main window closes while a worker still owes it an answer; a second window keeps
// the process alive until after the answer came, which must be dropped quietly.
export async function ejecutar(t) {
  const w = window.open('', '_blank');
  t.ok(w !== null, 'queda una segunda ventana');
  if (!w) return;
  w.document.write('<!DOCTYPE html><title>Espera</title><script>setTimeout(() => window.close(), 1500);<\/script>');
  w.document.close();
  void t.ipc.invoke('e2e_tarde', { ms: 400 });
}
