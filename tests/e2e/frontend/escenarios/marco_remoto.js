// Embeds a page from 127.0.0.1 that tries to reach the bridge; the driver checks that no
// call arrived.
export async function ejecutar(t) {
  const base = t.datos.remoto.replace(/index\.html$/, '');
  const listo = new Promise((resolve) => {
    addEventListener('message', (e) => { if (e.data === 'marco-listo') resolve(true); });
  });
  const marco = document.createElement('iframe');
  marco.src = base + 'marco.html';
  document.body.appendChild(marco);
  const terminado = await Promise.race([listo, new Promise((r) => setTimeout(() => r(false), 15000))]);
  // Time for an admitted call to reach the handler before the window closes.
  await new Promise((r) => setTimeout(r, 300));
  t.ok(terminado, 'el marco remoto hizo sus intentos');
}
