// Text-to-markup helpers of the views: every text placed in markup or in an
// attribute goes through escapeHtml.
const ENTITIES = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' };

export function escapeHtml(text) {
  return String(text ?? '').replace(/[&<>"']/g, (c) => ENTITIES[c]);
}

/**
 * Replaces an element's children with parsed markup. Parsing into a detached
 * element and moving the result in with one call is markedly cheaper than
 * setting innerHTML on a connected element: the nodes are built before they
 * join the document.
 */
export function setChildrenHtml(element, html) {
  const holder = element.ownerDocument.createElement(element.localName);
  holder.innerHTML = html;
  element.replaceChildren(...holder.childNodes);
}
