// Bounded work for repeat rules. ical.js steps a rule forward until it meets
// its next date and sets itself no limit: a daily rule on 30 February, or a
// time zone whose rule repeats every second, keeps it busy for good. Every
// step of every rule iterator passes its check_contracting_rules; while a
// budget is open (withStepBudget), each step is counted against it, and the
// step past the budget throws StepBudgetSpent, which ends that rule's work.
import { ICAL } from './icsFormat.js';

export class StepBudgetSpent extends Error {
  constructor() {
    super('the repeat rule needed more steps than it may take');
    this.name = 'StepBudgetSpent';
  }
}

let open = null;
let installed = false;

function installStepCounter() {
  if (installed) return;
  installed = true;
  const proto = ICAL.RecurIterator.prototype;
  const check = proto.check_contracting_rules;
  proto.check_contracting_rules = function countedCheck() {
    if (open && ++open.steps > open.limit) throw new StepBudgetSpent();
    return check.call(this);
  };
}

/**
 * Runs fn(budget) with at most `limit` rule steps and answers its value;
 * budget.steps counts the steps taken so far. StepBudgetSpent reaches the
 * caller from fn. Budgets nest: an inner one counts on its own.
 */
export function withStepBudget(limit, fn) {
  installStepCounter();
  const outer = open;
  const budget = { steps: 0, limit };
  open = budget;
  try {
    return fn(budget);
  } finally {
    open = outer;
  }
}
