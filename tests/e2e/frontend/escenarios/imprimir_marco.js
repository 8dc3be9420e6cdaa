// The page's other print road: a hidden frame of the main page prints itself alone, through
// the dialog the checker drives.
import { senal } from './impresion.js';

export async function ejecutar(t) {
  document.body.insertAdjacentHTML('beforeend', '<p>Texto de la página que no se imprime.</p>');
  const marco = document.createElement('iframe');
  marco.style.cssText = 'position: absolute; width: 0; height: 0; border: 0;';
  document.body.appendChild(marco);
  marco.contentDocument.open();
  marco.contentDocument.write('<!DOCTYPE html><meta charset="utf-8"><p>El marco oculto imprime la hoja 2718.</p>');
  marco.contentDocument.close();
  marco.contentWindow.print();
  t.ok(await senal(t, 'impreso'), 'el comprobador encontró solo el marco en el archivo impreso');
}
