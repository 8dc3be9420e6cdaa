// A page that loads again starts its callback numbers afresh; the listeners of the page
// it replaced must not reach the new page's callbacks.
const espera = (ms) => new Promise((r) => setTimeout(r, ms));

export async function ejecutar(t) {
  const ipc = t.ipc;
  if (!sessionStorage.getItem('recargada')) {
    await ipc.listen('aviso', () => {});
    await ipc.listen('aviso', () => {});
    t.ok(true, 'la primera carga escucha dos veces');
    sessionStorage.setItem('recargada', '1');
    t.cerrar = false;
    location.reload();
    return;
  }
  const llegadas = [];
  await ipc.listen('aviso', (e) => llegadas.push(e.payload));
  await ipc.emit('aviso', 'uno');
  await espera(300);
  t.igual(llegadas, ['uno'], 'tras recargar, cada evento llega una vez a la página nueva');
}
