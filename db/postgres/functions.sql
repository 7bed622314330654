-- The server objects the module calls, on PostgreSQL. The session's state
-- (company, language settings, enabled role) lives in custom settings of
-- the session, as Oracle keeps it in package state.

CREATE EXTENSION IF NOT EXISTS pgcrypto WITH SCHEMA public;

-- VELOR_USER is enabled with its password, checked against the stored hash.
CREATE FUNCTION velor.set_role(p_role text, p_password text) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  v_hash text;
BEGIN
  IF upper(p_role) <> 'VELOR_USER' THEN
    RAISE EXCEPTION 'ORA-01919: role ''%'' does not exist', upper(p_role);
  END IF;
  SELECT value INTO v_hash FROM velor.engine_setting WHERE name = 'ROLE_PASSWORD_HASH';
  IF v_hash IS NULL OR public.crypt(p_password, v_hash) <> v_hash THEN
    RAISE EXCEPTION 'ORA-01979: missing or invalid password for role ''%''', upper(p_role);
  END IF;
  PERFORM set_config('velor.role', 'VELOR_USER', false);
END $$;

-- Decimal comma and day/month/year dates for the session: texts read as
-- dates are day first, while dates go out to clients in ISO form.
CREATE FUNCTION velor.set_nls_parameters() RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM set_config('velor.nls_numeric_characters', ',.', false);
  PERFORM set_config('velor.nls_date_format', 'DD/MM/YYYY', false);
  PERFORM set_config('DateStyle', 'ISO, DMY', false);
END $$;

CREATE FUNCTION velor.pkg_velor_set_empresa(p_empresa numeric) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM set_config('velor.empresa', coalesce(round(p_empresa)::text, ''), false);
END $$;

CREATE FUNCTION velor.pkg_velor_get_empresa() RETURNS integer
LANGUAGE sql STABLE AS $$
  SELECT NULLIF(current_setting('velor.empresa', true), '')::integer;
$$;

-- 1 when the session's user may work with the company. A failure on
-- request, for demonstrations: while the session works for a company n
-- with a setting DEMO_FAILURE_COMPANY_<n>, it fails with that setting's text.
CREATE FUNCTION velor.permissao_empresa(p_empresa numeric) RETURNS integer
LANGUAGE plpgsql STABLE AS $$
DECLARE
  v_failure text;
BEGIN
  SELECT value INTO v_failure FROM velor.engine_setting
   WHERE name = 'DEMO_FAILURE_COMPANY_' || current_setting('velor.empresa', true);
  IF v_failure IS NOT NULL THEN
    RAISE EXCEPTION '%', v_failure;
  END IF;
  RETURN CASE WHEN EXISTS (
    SELECT 1 FROM velor.usuario_empresa u
     WHERE upper(u.usuario) = upper(session_user::text) AND u.codigo_empresa = p_empresa)
  THEN 1 ELSE 0 END;
END $$;

CREATE FUNCTION velor.so_numero(p_text text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT NULLIF(regexp_replace(coalesce(p_text, ''), '[^0-9]', '', 'g'), '');
$$;

-- The user's words for a raw error: the first translation whose fragment
-- occurs in the text, else the text's own first line.
CREATE FUNCTION velor.pkg_erro_mensagem_erro(p_text text) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT coalesce(
    (SELECT t.mensagem FROM velor.erro_traducao t
      WHERE position(t.trecho IN coalesce(p_text, '')) > 0 ORDER BY t.id LIMIT 1),
    'Não foi possível concluir a operação: ' ||
      coalesce(NULLIF(split_part(coalesce(p_text, ''), E'\n', 1), ''), 'Erro não identificado.'));
$$;

CREATE FUNCTION velor_fis.pkg_inconsistencia_contabil_grava_inconsistencia() RETURNS void
LANGUAGE sql AS $$
  INSERT INTO velor_fis.inconsistencia_contabilizacao
    (codigo_empresa, data, chave, especie, documento, descricao_erro)
  SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
    FROM velor_fis.inconsistencia_pendente
   WHERE upper(usuario) = upper(session_user::text)
   ORDER BY id;
$$;

CREATE FUNCTION velor_fis.pkg_inconsistencia_contabil_zera_inconsistencia() RETURNS void
LANGUAGE sql AS $$
  DELETE FROM velor_fis.inconsistencia_pendente WHERE upper(usuario) = upper(session_user::text);
$$;

-- The server's clock, moved by the database's configured offset so tests
-- and demonstrations can set the server apart from the local clock.
CREATE FUNCTION velor.sysdate() RETURNS timestamp(0)
LANGUAGE sql STABLE AS $$
  SELECT (clock_timestamp()::timestamp + make_interval(secs => coalesce(
    (SELECT value::numeric FROM velor.engine_setting WHERE name = 'CLOCK_OFFSET_SECONDS'), 0)
  ))::timestamp(0);
$$;

-- Oracle functions the module's SQL uses that PostgreSQL lacks.
CREATE FUNCTION public.nvl(a anyelement, b anyelement) RETURNS anyelement
LANGUAGE sql IMMUTABLE AS $$ SELECT coalesce(a, b); $$;

CREATE FUNCTION public.trunc(d timestamp) RETURNS timestamp(0)
LANGUAGE sql IMMUTABLE AS $$ SELECT date_trunc('day', d)::timestamp(0); $$;

-- UPPER and LOWER of numbers and dates, which Oracle converts to text the
-- session's way first (a search dialog filters any column through them).
CREATE FUNCTION public.nls_text(n numeric) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT regexp_replace(
           replace(trim_scale(n)::text, '.',
                   left(coalesce(NULLIF(current_setting('velor.nls_numeric_characters', true), ''), '.'), 1)),
           '^(-?)0([.,])', '\1\2');
$$;

CREATE FUNCTION public.nls_text(d timestamp) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT to_char(d, coalesce(NULLIF(current_setting('velor.nls_date_format', true), ''), 'DD-MON-YY'));
$$;

CREATE FUNCTION public.upper(n numeric) RETURNS text
LANGUAGE sql STABLE AS $$ SELECT public.nls_text(n); $$;
CREATE FUNCTION public.lower(n numeric) RETURNS text
LANGUAGE sql STABLE AS $$ SELECT public.nls_text(n); $$;
CREATE FUNCTION public.upper(d timestamp) RETURNS text
LANGUAGE sql STABLE AS $$ SELECT upper(public.nls_text(d)); $$;
CREATE FUNCTION public.lower(d timestamp) RETURNS text
LANGUAGE sql STABLE AS $$ SELECT lower(public.nls_text(d)); $$;
