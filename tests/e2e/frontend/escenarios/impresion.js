// Two print windows at once, their titles, a window.open inside one, and their closing;
// a checker beside the program looks at the windows and answers through files.
const trabajo = '/tmp/kelvara-e2e/trabajo';
const esperar = (ms) => new Promise((r) => setTimeout(r, ms));

export async function senal(t, nombre) {
  for (let i = 0; i < 300; i++) {
    if (await t.ipc.invoke('carpeta_existe', { carpeta: trabajo, nombre })) return true;
    await esperar(100);
  }
  return false;
}

function escribir(w, html) {
  w.document.open();
  w.document.write(html);
  w.document.close();
}

export async function ejecutar(t) {
  const a = window.open('', '_blank', 'left=40,top=30,width=300,height=200');
  const b = window.open('about:blank', 'segunda', 'width=1600,height=1000');
  t.ok(a !== null && b !== null && a !== b, 'dos window.open dan dos ventanas');
  if (!a || !b) return;
  escribir(a, '<!DOCTYPE html><p>sin título</p><script>window.otra = window.open("", "_blank");<\/script>');
  escribir(b, '<!DOCTYPE html><title>Receta 1</title><p>receta</p>');
  t.ok(a.otra === null, 'window.open dentro de una ventana de impresión no da ventana');
  await esperar(500);
  t.igual([a.innerWidth, a.innerHeight, b.innerWidth, b.innerHeight], [1000, 800, 1000, 800],
    'área interior de ambas, pida lo que pida la llamada');
  t.ok(await senal(t, 'paso-1'), 'el comprobador vio las dos ventanas');

  a.document.title = 'Informe mensual';
  b.document.title = 'Receta 2';
  t.ok(await senal(t, 'paso-2'), 'el comprobador vio los títulos nuevos');

  a.close();
  await esperar(300);
  t.ok(a.closed && !b.closed, 'cerrar una ventana no cierra la otra');
  t.ok(await senal(t, 'paso-3'), 'el comprobador vio el cierre');
  // The main window now closes first; the driver wants the process to end with 0 once the
  // checker has closed the remaining print window.
}
