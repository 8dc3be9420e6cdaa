// A print window that cannot be built: the page gets null, and the next one is numbered
// past it (the checker beside the program reads the labels).
import { senal } from './impresion.js';

export async function ejecutar(t) {
  const a = window.open('', '_blank');
  const b = window.open('', '_blank');
  const c = window.open('', '_blank');
  t.ok(a !== null, 'la primera ventana se crea');
  t.ok(b === null, 'una creación fallida da null a la página');
  t.ok(c !== null, 'la siguiente se crea');
  t.ok(await senal(t, 'paso-1'), 'el comprobador vio las etiquetas');
}
