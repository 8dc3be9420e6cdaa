// Times window.open + writing a 200 KB document until the written document's load ends,
// again and again, and logs the figures: "KELVARA-IMPRESION <milliseconds, comma-separated>".
const VECES = 25;

function documento() {
  const filas = [];
  let tamano = 0;
  for (let i = 0; tamano < 200 * 1024; i++) {
    const fila = '<tr><td>' + i + '</td><td>Paciente de prueba número ' + i +
      '</td><td>Paracetamol 500 mg, una tableta cada 8 horas por 3 días</td></tr>\n';
    filas.push(fila);
    tamano += fila.length;
  }
  return '<!DOCTYPE html><html><head><meta charset="utf-8"><title>Receta</title></head>' +
    '<body onload="opener.postMessage(\'cargado\', \'*\')"><table>' + filas.join('') + '</table></body></html>';
}

function cargado() {
  return new Promise((resolve) => addEventListener('message', resolve, { once: true }));
}

async function cerrada(w) {
  w.close();
  while (!w.closed) await new Promise((r) => setTimeout(r, 5));
}

addEventListener('DOMContentLoaded', async () => {
  const html = documento();
  const tiempos = [];
  for (let i = 0; i < VECES; i++) {
    const listo = cargado();
    const inicio = performance.now();
    const w = window.open('', '_blank');
    if (!w) {
      console.log('KELVARA-IMPRESION fallo window.open');
      break;
    }
    w.document.open();
    w.document.write(html);
    w.document.close();
    await listo;
    tiempos.push((performance.now() - inicio).toFixed(2));
    await cerrada(w);
  }
  console.log('KELVARA-IMPRESION ' + tiempos.join(','));
  window.close();
});
