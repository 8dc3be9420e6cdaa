// The start-up benchmark's whole page: one console line once the document is parsed, then close.
document.addEventListener('DOMContentLoaded', () => {
  console.log('KELVARA-ARRANQUE cargada');
  window.close();
});
