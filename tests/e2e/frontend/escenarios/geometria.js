// The window's inner area in logical pixels, centred on the display or maximised.
export async function ejecutar(t) {
  await new Promise((r) => setTimeout(r, 500));
  const medida = { ancho: innerWidth, alto: innerHeight, x: screenX, y: screenY };
  if (t.datos.maximizada) {
    t.ok(innerWidth >= screen.availWidth * 0.95 && innerHeight >= screen.availHeight * 0.9,
      'maximizada: ' + JSON.stringify(medida));
  } else {
    t.igual([innerWidth, innerHeight], [800, 600], 'área interior');
    const centrada = Math.abs(screenX - (screen.width - 800) / 2) <= 30 &&
      Math.abs(screenY - (screen.height - 600) / 2) <= 40;
    t.ok(centrada, 'centrada en la pantalla: ' + JSON.stringify(medida));
  }
}
