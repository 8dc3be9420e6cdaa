// A PDF the page opens in a print window (a blob: address) is shown in WebKit's viewer,
// and the viewer's own printing (Ctrl+P, which the checker presses) prints its page.
import { senal } from './impresion.js';

function pdfMinimo(texto) {
  const objetos = [
    '<< /Type /Catalog /Pages 2 0 R >>',
    '<< /Type /Pages /Kids [3 0 R] /Count 1 >>',
    '<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>',
    null,
    '<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>',
  ];
  const flujo = 'BT /F1 18 Tf 20 100 Td (' + texto + ') Tj ET';
  objetos[3] = '<< /Length ' + flujo.length + ' >>\nstream\n' + flujo + '\nendstream';
  let pdf = '%PDF-1.4\n';
  const posiciones = [];
  objetos.forEach((o, i) => {
    posiciones.push(pdf.length);
    pdf += (i + 1) + ' 0 obj\n' + o + '\nendobj\n';
  });
  const xref = pdf.length;
  pdf += 'xref\n0 ' + (objetos.length + 1) + '\n0000000000 65535 f \n' +
    posiciones.map((p) => String(p).padStart(10, '0') + ' 00000 n \n').join('') +
    'trailer\n<< /Size ' + (objetos.length + 1) + ' /Root 1 0 R >>\nstartxref\n' + xref + '\n%%EOF\n';
  return new Blob([pdf], { type: 'application/pdf' });
}

export async function ejecutar(t) {
  const url = URL.createObjectURL(pdfMinimo('Formulario de prueba 0815'));
  const w = window.open(url, '_blank');
  t.ok(w !== null, 'window.open de un PDF en blob: da una ventana de impresión');
  if (!w) return;
  await new Promise((r) => setTimeout(r, 1000));
  t.igual(w.document.contentType, 'application/pdf', 'la ventana muestra el PDF');
  t.ok(await senal(t, 'impreso'), 'el comprobador imprimió la página del PDF');
  w.close();
}
