// A print window prints through the system's dialog, which a checker beside the program
// drives; meanwhile the main page's bridge calls are answered.
import { senal } from './impresion.js';

const trabajo = '/tmp/kelvara-e2e/trabajo';
export const FRASE = 'La receta de prueba 4711 salió de la impresora.';

async function imprimirYCerrar(t, w) {
  w.print();
  w.close();
  // The checker makes this file once it sees the dialog, and waits for the answer below
  // before it prints.
  t.ok(await senal(t, 'dialogo-abierto'), 'el diálogo de impresión se abre');
  const respuesta = await t.ipc.invoke('carpeta_escribir', new TextEncoder().encode('sí'), {
    headers: { carpeta: encodeURIComponent(trabajo), nombre: 'respondida' },
  });
  t.igual(respuesta, null, 'la página principal recibe respuestas mientras el diálogo está abierto');
  t.ok(await senal(t, 'impreso'), 'el comprobador encontró la frase en el archivo impreso');
}

export async function ejecutar(t) {
  const w = window.open('', '_blank');
  t.ok(w !== null, 'window.open da una ventana de impresión');
  if (!w) return;
  w.document.open();
  w.document.write('<!DOCTYPE html><meta charset="utf-8"><title>Receta para imprimir</title><p>' + FRASE + '</p>');
  w.document.close();
  // A page may close its window right after print(): the dialog and the job still come.
  await imprimirYCerrar(t, w);
  for (let i = 0; i < 100 && !w.closed; i++) await new Promise((r) => setTimeout(r, 100));
  t.ok(w.closed, 'la ventana que pidió cerrarse se cierra al terminar de imprimir');
}
